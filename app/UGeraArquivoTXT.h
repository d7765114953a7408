#pragma once

#include "export/ErrorLog.h"
#include "export/ExportRun.h"
#include "export/ExportTypes.h"
#include "export/report/ErrorReport.h"

#include <QIcon>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSplitter;
class QTableWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class Tfrmaguarde;

// Icon of a status row's state (0..3), and -1 for "Não Gerado" of the legend.
QIcon statusIcon(int image);

// The SAGRES export window: collects the run's inputs, drives ExportRun and
// shows its status rows, progress and error log.
class TfrmGeraArquivoTXT final : public QWidget, private ExportObserver {
    Q_OBJECT
public:
    explicit TfrmGeraArquivoTXT(QWidget* parent = nullptr);
    ~TfrmGeraArquivoTXT() override;
    TfrmGeraArquivoTXT(const TfrmGeraArquivoTXT&) = delete;
    TfrmGeraArquivoTXT& operator=(const TfrmGeraArquivoTXT&) = delete;

    const QString& mexer() const { return m_mexer; }
    const QString& sDtIni() const { return m_period.sDtIni; }
    const QString& sDtFim() const { return m_period.sDtFim; }
    bool isRunning() const { return m_run != nullptr; }
    // The controls as the run takes them.
    ExportInput input() const;
    // The last run's error log and outcome.
    const ErrorLog& log() const { return m_log; }
    RunOutcome lastOutcome() const { return m_outcome; }
    // The share of the splitter's height the status list has, in per cent.
    int statusListPercent() const;
    // The client data for the report's header (reads CADCLI).
    ReportHeader reportHeader();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormShow();
    void cboMesSAGRESChange(int index);
    void btnEntidadeClick();
    void btnAbrirClick();
    void BitPararClick();
    void lstStatusDblClick(QTreeWidgetItem* item);
    void spHelpClick();
    void btnGeraArqClick();
    void btnVisualizarClick();
    void setStatusListPercent(int percent);
    void fillRow(QTreeWidgetItem* item, const StatusRow& row);

    // ExportObserver
    void statusListCleared() override;
    void statusRowAdded(int row, const StatusRow& status) override;
    void statusRowChanged(int row, const StatusRow& status) override;
    void progress(int filePos, int fileMax, int allPos, int allMax) override;
    void statusText(const QString& text) override;
    void focusInput(InputField field) override;
    void logReset() override;
    void errorLogged(const ErrorEntry& entry) override;
    void longStepStarted(const QString& text) override;
    void longStepEnded() override;
    void runningChanged(bool running) override;
    void printButtonVisible(bool visible) override;
    void processEvents() override;

    QLabel* lblTitulo;
    QComboBox* cboMesSAGRES;
    QLineEdit* edNome;
    QLineEdit* edCPF;
    QComboBox* cbAto;
    QLineEdit* edCaminho;
    QToolButton* btnAbrir;
    QLineEdit* edUnidade;
    QLineEdit* edEmpresa;
    QToolButton* btnEntidade;
    QLabel* lblNome;
    QCheckBox* chFORNECEDOR;
    QCheckBox* chINICIAL;
    QCheckBox* chObra;
    QCheckBox* chConsolidado;
    QCheckBox* chValidar;
    QCheckBox* chElenco;
    QSplitter* RzSplitter1;
    QTreeWidget* lstStatus;
    QLabel* Label1;
    QTableWidget* DBGridLog;
    QPushButton* BitParar;
    QPushButton* btnGeraArq;
    QPushButton* btnVisualizar;
    QToolButton* spHelp;
    QProgressBar* GParte;
    QProgressBar* GTodos;
    QLabel* lblStatus;
    Tfrmaguarde* m_aguarde = nullptr;

    QString m_mexer;
    Period m_period;
    ExportRun* m_run = nullptr;
    ErrorLog m_log;
    RunOutcome m_outcome = RunOutcome::Refused;
    bool m_shown = false;
    bool m_closeRequested = false;
};
