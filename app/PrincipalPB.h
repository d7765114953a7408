#pragma once

#include <QColor>
#include <QMainWindow>
#include <QObject>

class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QToolButton;
class TfrmGeraArquivoTXT;

// Paints the input control that has the focus money-green, application-wide.
// A control with the dynamic property "tag" set to 99 is left alone.
class FocusHighlighter final : public QObject {
    Q_OBJECT
public:
    static constexpr QColor Colour = QColor(0xC0, 0xDC, 0xC0);

    explicit FocusHighlighter(QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The module's MDI frame: menu, side bar, top panel and status bar.
class TFrmPrincipalPB2008 final : public QMainWindow {
    Q_OBJECT
public:
    // userName: the second command-line argument, shown in the status bar.
    explicit TFrmPrincipalPB2008(const QString& userName, QWidget* parent = nullptr);

    // The caption when the executable is found in exeDir, else the design caption.
    static QString captionFor(const QString& exeDir);
    static QString designCaption() { return QStringLiteral("Tribunal de Contas do Estado do Paraíba"); }

    QMdiArea* mdiArea() const { return m_mdi; }
    // The export window shown in the frame, if any.
    TfrmGeraArquivoTXT* exportWindow() const;
    QString statusPanel(int index) const;

    void spSAGRESClick();
    void BitHelpClick();
    void SpeedButton1Click();
    // "Acerta Cadastros Duplicador  (Fornecedores)".
    void LimpadorClick();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormShow();
    void buildMenu();
    template <class Dialog> void openDialog();

    QMdiArea* m_mdi;
    QToolButton* SpeedButton1;
    QToolButton* spSAGRES;
    QToolButton* BitHelp;
    QWidget* RzGroupBar1;
    QLabel* m_panels[4];
    QMenu* mnuParametros = nullptr;
    QMenu* mnuRelacionamento = nullptr;
    QMenu* mnuUtilitarios = nullptr;
    QMenu* mnuLicitacao = nullptr;
    bool m_shown = false;
};
