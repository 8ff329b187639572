// Writes PNGs of both pages after a run of each page's commands, for people to look at.
#include "form_fixture.h"

#include <QDir>
#include <QPixmap>

namespace {

using ScreenshotTest = FormTest;

TEST_F(ScreenshotTest, WritesBothPages) {
    const QString dir = qEnvironmentVariable("GAUSSBAYES_SCREENSHOT_DIR", QDir::tempPath());
    ASSERT_TRUE(QDir().mkpath(dir));
    form->resize(688, 541);
    form->show();
    form->PageControl1->setCurrentWidget(form->TabSheet1);
    click(form->Button1);
    click(form->Button2);
    QCoreApplication::processEvents();
    const QString page1 = dir + QStringLiteral("/page1.png");
    EXPECT_TRUE(form->grab().save(page1));
    form->PageControl1->setCurrentWidget(form->TabSheet2);
    click(form->Button3);
    QCoreApplication::processEvents();
    const QString page2 = dir + QStringLiteral("/page2.png");
    EXPECT_TRUE(form->grab().save(page2));
    EXPECT_TRUE(QPixmap(page1).width() > 0);
    EXPECT_TRUE(QPixmap(page2).width() > 0);
}

} // namespace
