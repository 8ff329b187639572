#pragma once

#include "chart/tchart.h"
#include "experiment/sample_point.h"
#include "main/reporter.h"
#include "ui_form1.h"

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The main window. The controls come from the stored layout (form1.ui) under their own names;
// the series are created here. Every command is a handler that reads its inputs afresh from the
// controls, writes its results into the window's arrays, text boxes and series, and lets a
// failure leave as an exception, which runCommand reports in the error box.
class TForm1 : public QWidget, public Ui::TForm1 {
    Q_OBJECT
public:
    // The reporter receives the error and message boxes; null means real modal boxes.
    explicit TForm1(QWidget* parent = nullptr, std::unique_ptr<Reporter> reporter = nullptr);
    ~TForm1() override;

    void FormCreate(QObject* Sender);
    void Button1Click(QObject* Sender);
    void Button2Click(QObject* Sender);
    void Button3Click(QObject* Sender);
    void Button4Click(QObject* Sender);
    void Chart3DblClick(QObject* Sender);

    // Runs a handler as the event loop does: an error that leaves it is shown in the error box
    // and the window keeps whatever the handler changed before.
    void runCommand(void (TForm1::*handler)(QObject*), QObject* sender);

    Reporter& reporter() { return *reporter_; }

    // The spin box shows its value in an edit box of its own; these are those edit boxes.
    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit15 = nullptr;

    TChartSeries* LineSeries1 = nullptr;
    TChartSeries* LineSeries3 = nullptr;
    TChartSeries* Series1 = nullptr;
    TChartSeries* Series3 = nullptr;
    // The chart editor can delete these; a deleted series is simply no longer written.
    QPointer<TChartSeries> csrX1;
    QPointer<TChartSeries> csrX2;
    QPointer<TChartSeries> csrX1_un;
    QPointer<TChartSeries> csrX2_un;
    QPointer<TChartSeries> csrBoundary;

    std::vector<double> BoxMullerValues;
    std::vector<double> RandgValues;
    std::vector<double> BoxMullerCounts;
    std::vector<double> RandgCounts;
    std::vector<SamplePoint> X1Samples;
    std::vector<SamplePoint> X2Samples;
    double Sigma1X = 0;
    double Sigma1Y = 0;
    double Sigma2X = 0;
    double Sigma2Y = 0;
    double Mean1X = 0;
    double Mean1Y = 0;
    double Mean2X = 0;
    double Mean2Y = 0;
    double Rho1 = 0;
    double Rho2 = 0;
    double Prior1 = 0;
    double Prior2 = 0;

private:
    void setupControls();
    void setupCharts();
    void connectCommands();
    // The locale's decimal separator, read afresh by every command.
    static std::string decimalSeparator();

    std::unique_ptr<Reporter> reporter_;
};
