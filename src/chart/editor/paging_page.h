#pragma once

#include "chart/editor/editor_page.h"

class QLabel;

// Paging: how many points a page shows, and going from page to page.
class PagingPage : public EditorPage {
    Q_OBJECT
public:
    PagingPage(TChart& chart, const EditorContext& context);
    void load() override;

private:
    QSpinBox* pointsPerPage_ = nullptr;
    QLabel* pageLabel_ = nullptr;
};
