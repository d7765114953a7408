/*
 * Builds the module's main window: a top bar with the exit button, a side bar with export and help
 * buttons, an MDI area for the export window, a four-panel status bar and the menus. Each menu
 * dialog is created on the stack and shown through ShowModalDimmed, so it lives only until it
 * closes. The first show fills the client panel from the data module. FocusHighlighter, installed
 * on the whole application, tints the focused input control and restores its palette when the
 * focus leaves. Closing is refused while an export runs.
 */
#include "app/PrincipalPB.h"

#include "app/DialogServices.h"
#include "app/UGeraArquivoTXT.h"
#include "db/DataModule.h"
#include "db/Messages.h"
#include "db/Settings.h"
#include "editors/UContaContabilPI.h"
#include "editors/UContaCorrentePI.h"
#include "editors/UEnte.h"
#include "editors/UM9.h"
#include "editors/URelacionarFonte.h"
#include "editors/USagreEntidade.h"
#include "procurement/UTCELICITACAO.h"
#include "utilities/UAcerto.h"
#include "utilities/UCaminhoNotas.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

// ---------------------------------------------------------------- focus colour

namespace {
// Names of the dynamic properties in which a control keeps its palette from before the highlight,
// and whether that palette was set on the control itself.
constexpr const char* kSavedPalette = "focusSavedPalette";
constexpr const char* kHadOwnPalette = "focusHadOwnPalette";

// The control that carries the colour: an editor inside a combo or spin box
// is painted through its owner.
QWidget* inputControl(QObject* object) {
    auto* w = qobject_cast<QWidget*>(object);
    if (!w)
        return nullptr;
    if (qobject_cast<QLineEdit*>(w)) {
        // A line edit inside a combo box or spin box resolves to its owner, so the whole box is
        // tinted and only one palette is saved.
        QWidget* owner = w->parentWidget();
        if (owner && (qobject_cast<QComboBox*>(owner) || qobject_cast<QAbstractSpinBox*>(owner)))
            return owner;
        return w;
    }
    if (qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QTextEdit*>(w) ||
        qobject_cast<QPlainTextEdit*>(w))
        return w;
    // Buttons, check boxes and all other widgets are never tinted.
    return nullptr;
}
} // namespace

FocusHighlighter::FocusHighlighter(QObject* parent) : QObject(parent) {}

bool FocusHighlighter::eventFilter(QObject* watched, QEvent* event) {
    // Every path returns false, so the filter only watches focus events and never consumes any
    // event.
    if (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut)
        return false;
    QWidget* w = inputControl(watched);
    // Controls whose tag is 99 opt out of the highlight.
    if (!w || w->property("tag").toInt() == 99)
        return false;
    // The saved palette also serves as the "highlighted" flag, so a second FocusIn for the same
    // control does not overwrite the saved palette with the tinted one.
    const bool highlighted = w->property(kSavedPalette).isValid();
    if (event->type() == QEvent::FocusIn) {
        if (highlighted)
            return false;
        // WA_SetPalette tells whether the palette was set on the control itself or only inherited,
        // and the restore differs between the two cases.
        w->setProperty(kHadOwnPalette, w->testAttribute(Qt::WA_SetPalette));
        w->setProperty(kSavedPalette, QVariant::fromValue(w->palette()));
        QPalette pal = w->palette();
        pal.setColor(QPalette::Base, Colour);
        // A combo box that is not editable draws its face with the Button role, not Base, so both
        // roles are set for it.
        if (qobject_cast<QComboBox*>(w) && !static_cast<QComboBox*>(w)->isEditable())
            pal.setColor(QPalette::Button, Colour);
        w->setPalette(pal);
        return false;
    }
    // Switching windows keeps the colour: the focus comes back to the same control.
    auto* fe = static_cast<QFocusEvent*>(event);
    // A FocusOut can arrive while the owner still has the focus, for example from its inner line
    // edit; in that case the tint stays.
    if (!highlighted || fe->reason() == Qt::ActiveWindowFocusReason || w->hasFocus())
        return false;
    // A control that had its own palette gets it back. One that inherited gets an empty palette,
    // which makes it follow its parent again.
    if (w->property(kHadOwnPalette).toBool())
        w->setPalette(w->property(kSavedPalette).value<QPalette>());
    else
        w->setPalette(QPalette());
    // Both properties are cleared, so the next FocusIn saves the palette afresh.
    w->setProperty(kSavedPalette, QVariant());
    w->setProperty(kHadOwnPalette, QVariant());
    return false;
}

// ---------------------------------------------------------------- main window

namespace {
QToolButton* sideButton(const QString& text, const QString& hint, const QIcon& icon, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setText(text);
    b->setToolTip(hint);
    b->setIcon(icon);
    // Each button has a 32-pixel icon above its text, takes the bar's full width, and is at least
    // 64 pixels tall.
    b->setIconSize(QSize(32, 32));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setAutoRaise(true);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    b->setMinimumHeight(64);
    return b;
}

// Only the file name; captionFor joins it to a directory.
QString executableName() {
#ifdef Q_OS_WIN
    return QStringLiteral("obrix8.exe");
#else
    return QStringLiteral("obrix8");
#endif
}
} // namespace

TFrmPrincipalPB2008::TFrmPrincipalPB2008(const QString& userName, QWidget* parent)
    : QMainWindow(parent), m_mdi(new QMdiArea(this)), SpeedButton1(new QToolButton(this)), spSAGRES(nullptr),
      BitHelp(nullptr), RzGroupBar1(new QFrame(this)) {
    setObjectName(QStringLiteral("FrmPrincipalPB2008"));
    // This title stays unless captionFor, below, finds the executable.
    setWindowTitle(designCaption());
    setFocusPolicy(Qt::StrongFocus);

    // Top panel.
    auto* Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    // The selectors use the object name Panel1, so these colours reach this panel and its tool
    // buttons but no other frame.
    Panel1->setStyleSheet(QStringLiteral("QFrame#Panel1 { background-color: #336273; } "
                                         "QFrame#Panel1 QToolButton { color: white; font-weight: bold; }"));
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("Sair"));
    SpeedButton1->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    SpeedButton1->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    SpeedButton1->setAutoRaise(true);
    connect(SpeedButton1, &QToolButton::clicked, this, &TFrmPrincipalPB2008::SpeedButton1Click);
    auto* lblResolucao = new QLabel(QStringLiteral("Resolução nº 1.605/2007"), Panel1);
    lblResolucao->setObjectName(QStringLiteral("lblResolucao"));
    lblResolucao->hide();
    auto* topRow = new QHBoxLayout(Panel1);
    topRow->setContentsMargins(6, 3, 6, 3);
    topRow->addWidget(SpeedButton1);
    topRow->addStretch();
    topRow->addWidget(lblResolucao);

    // Side bar with its one group.
    RzGroupBar1->setObjectName(QStringLiteral("RzGroupBar1"));
    RzGroupBar1->setStyleSheet(
        QStringLiteral("QFrame#RzGroupBar1 { background-color: #e4ebee; border-right: 1px "
                       "solid #b8c6cc; } QLabel#grpSagres { background-color: #4d7f91; "
                       "color: white; font-weight: bold; padding: 4px; }"));
    auto* grpSagres = new QLabel(QStringLiteral("SAGRES - PB"), RzGroupBar1);
    grpSagres->setObjectName(QStringLiteral("grpSagres"));
    grpSagres->setAlignment(Qt::AlignCenter);
    spSAGRES = sideButton(QStringLiteral("Gerar Arquivos"), QStringLiteral("Impressão dos Anexos"),
                          style()->standardIcon(QStyle::SP_FileDialogContentsView), RzGroupBar1);
    spSAGRES->setObjectName(QStringLiteral("spSAGRES"));
    BitHelp = sideButton(QStringLiteral("Arquivo de Help"), QStringLiteral("Abrir Arquivo de Ajuda"),
                         style()->standardIcon(QStyle::SP_DialogHelpButton), RzGroupBar1);
    BitHelp->setObjectName(QStringLiteral("BitHelp"));
    connect(spSAGRES, &QToolButton::clicked, this, &TFrmPrincipalPB2008::spSAGRESClick);
    connect(BitHelp, &QToolButton::clicked, this, &TFrmPrincipalPB2008::BitHelpClick);
    auto* side = new QVBoxLayout(RzGroupBar1);
    side->setContentsMargins(0, 0, 0, 6);
    side->addWidget(grpSagres);
    side->addWidget(spSAGRES);
    side->addStretch();
    side->addWidget(BitHelp);
    // The bar's width is fixed at 104 pixels, and its expanding buttons fill exactly that width.
    RzGroupBar1->setFixedWidth(104);

    m_mdi->setObjectName(QStringLiteral("mdiArea"));
    m_mdi->setBackground(QColor(0x8F, 0xA7, 0xB0));
    m_mdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdi->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    auto* central = new QWidget(this);
    auto* rows = new QVBoxLayout(central);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    rows->addWidget(Panel1);
    auto* columns = new QHBoxLayout;
    columns->setSpacing(0);
    columns->addWidget(RzGroupBar1);
    // Stretch factor 1, so the MDI area takes all the room the side bar leaves.
    columns->addWidget(m_mdi, 1);
    rows->addLayout(columns, 1);
    setCentralWidget(central);

    // Status bar: four centred panels.
    statusBar()->setObjectName(QStringLiteral("StatusBar1"));
    // Minimum widths in pixels; the constructor fills panel 2 with the version, panel 3 with the
    // user and, on the first show, panel 1 with the client.
    const int widths[4] = {108, 360, 110, 40};
    for (int i = 0; i < 4; ++i) {
        m_panels[i] = new QLabel(this);
        m_panels[i]->setObjectName(QStringLiteral("StatusBar1Panel%1").arg(i));
        m_panels[i]->setAlignment(Qt::AlignCenter);
        m_panels[i]->setMinimumWidth(widths[i]);
        m_panels[i]->setFrameShape(QFrame::StyledPanel);
        m_panels[i]->setFrameShadow(QFrame::Sunken);
        // The last panel takes what is left, as the user's name may be long.
        statusBar()->addWidget(m_panels[i], i == 3 ? 1 : 0);
    }

    buildMenu();

    // FormCreate.
    const QString caption = captionFor(settings::executableDir());
    // An empty caption, meaning the executable was not found, keeps the earlier title.
    if (!caption.isEmpty())
        setWindowTitle(caption);
    m_panels[2]->setText(QStringLiteral("Versão : ") + Tdm::GetBuildInfo());
    m_panels[3]->setText(QStringLiteral("Usuário: ") + userName);
    // Dates shown anywhere in the module read dd/mm/yyyy.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // The window starts maximised only when the primary screen is exactly 800 pixels wide.
    if (QScreen* s = QGuiApplication::primaryScreen(); s && s->geometry().width() == 800)
        setWindowState(windowState() | Qt::WindowMaximized);
    // Installed on qApp, the filter sees focus events from every widget in the application,
    // dialogs included; this window is its parent and owns it.
    qApp->installEventFilter(new FocusHighlighter(this));
    resize(1180, 800);
}

QString TFrmPrincipalPB2008::captionFor(const QString& exeDir) {
    QString dir = exeDir;
    // A separator is added only when it is missing, so "/opt/app" and "/opt/app/" both become
    // "/opt/app/" before the file name.
    if (!dir.isEmpty() && !dir.endsWith(u'/') && !dir.endsWith(u'\\'))
        dir += u'/';
    const QFileInfo exe(dir + executableName());
    // When the executable is missing, an empty string is returned, which the constructor reads as
    // "keep the title".
    if (!exe.exists())
        return QString();
    // The file's modification time is formatted day first, as dd/MM/yyyy HH:mm:ss, and the build
    // info follows it.
    return QStringLiteral("QORA 8.0 - MODULO TCE-PB - Atualizado dia ") +
           exe.lastModified().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) + QStringLiteral("   ") +
           QStringLiteral("Versão : ") + Tdm::GetBuildInfo();
}

void TFrmPrincipalPB2008::buildMenu() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    mnuParametros = bar->addMenu(QStringLiteral("   Parâmetros de Configuração"));
    mnuParametros->setObjectName(QStringLiteral("mnuParametros"));
    QAction* transferencia = mnuParametros->addAction(QStringLiteral("Parâmetros de Transferência (SAGRES)"));
    transferencia->setObjectName(QStringLiteral("actParametrosTransferencia"));
    // Each entry creates its dialog only when triggered, through openDialog, so no dialog is built
    // at start-up.
    connect(transferencia, &QAction::triggered, this, [this] { openDialog<TFrmEnte>(); });

    mnuRelacionamento = bar->addMenu(QStringLiteral("   Relacionamento das Tabelas"));
    mnuRelacionamento->setObjectName(QStringLiteral("mnuRelacionamento"));
    QAction* entidades = mnuRelacionamento->addAction(
        QStringLiteral("Relacionamento das Entidades Contábeis (QORA - SAGRES)"));
    entidades->setObjectName(QStringLiteral("actRelacionamentoEntidades"));
    connect(entidades, &QAction::triggered, this, [this] { openDialog<TFSagreEntidade>(); });
    mnuRelacionamento->addSeparator();
    // These three entries differ only in the page passed to TFM9::Executar.
    const struct {
        const char* caption;
        const char* name;
        TFM9::Pagina page;
    } pages[] = {
        {"09. Relacionamento Receita Extra", "actRelacionamento09", TFM9::Pagina::Receita},
        {"10. Relacionamento Despesa Extra", "actRelacionamento10", TFM9::Pagina::Despesa},
        {"11. Relacionamento Receita Orçamentária", "actRelacionamento11", TFM9::Pagina::Orcamentaria},
    };
    for (const auto& p : pages) {
        // The captions go through fromUtf8 because they contain accented letters.
        QAction* action = mnuRelacionamento->addAction(QString::fromUtf8(p.caption));
        action->setObjectName(QString::fromLatin1(p.name));
        // The page is copied out of the loop variable, so each lambda captures its own page by
        // value.
        const TFM9::Pagina page = p.page;
        connect(action, &QAction::triggered, this, [this, page] { TFM9::Executar(page, this); });
    }
    mnuRelacionamento->addSeparator();
    QAction* fontes =
        mnuRelacionamento->addAction(QStringLiteral("01. Relacionamento dos Vinculos de Aplicação"));
    fontes->setObjectName(QStringLiteral("actRelacionamento01"));
    connect(fontes, &QAction::triggered, this, [this] { openDialog<TFrmRelacionarFonte>(); });

    mnuUtilitarios = bar->addMenu(QStringLiteral("   Utilitários"));
    mnuUtilitarios->setObjectName(QStringLiteral("mnuUtilitarios"));
    QAction* elenco = mnuUtilitarios->addAction(QStringLiteral("Acertar Envio do Elenco Contábil"));
    elenco->setObjectName(QStringLiteral("actElencoContabil"));
    connect(elenco, &QAction::triggered, this, [this] { openDialog<TfrmContaContabilPI>(); });
    mnuUtilitarios->addSeparator();
    QAction* acerto = mnuUtilitarios->addAction(QStringLiteral("Acerta Informações Gerais para Importação"));
    acerto->setObjectName(QStringLiteral("actAcerto"));
    connect(acerto, &QAction::triggered, this, [this] { openDialog<TfrmAcerto>(); });
    mnuUtilitarios->addSeparator();
    QAction* contas = mnuUtilitarios->addAction(QStringLiteral("Configuração das Contas Correntes"));
    contas->setObjectName(QStringLiteral("actContasCorrentes"));
    connect(contas, &QAction::triggered, this, [this] { openDialog<TfrmContaCorrentePI>(); });
    mnuUtilitarios->addSeparator();
    QAction* limpador =
        mnuUtilitarios->addAction(QStringLiteral("Acerta Cadastros Duplicador  (Fornecedores)"));
    limpador->setObjectName(QStringLiteral("actLimpador"));
    // This entry opens no dialog; it starts an external program through LimpadorClick.
    connect(limpador, &QAction::triggered, this, &TFrmPrincipalPB2008::LimpadorClick);
    mnuUtilitarios->addSeparator();
    QAction* editor =
        mnuUtilitarios->addAction(QStringLiteral("Caminho do Editor de Texto (Bloco de Notas)"));
    editor->setObjectName(QStringLiteral("actCaminhoEditor"));
    connect(editor, &QAction::triggered, this, [this] { openDialog<TfrmCaminhoNotas>(); });

    mnuLicitacao = bar->addMenu(QStringLiteral("   Cadastro de Licitação (TCE-PB)"));
    mnuLicitacao->setObjectName(QStringLiteral("mnuLicitacao"));
    QAction* licitacao =
        mnuLicitacao->addAction(QStringLiteral("Casdastro de Licitações para Prestação de Contas TCE-PB"));
    licitacao->setObjectName(QStringLiteral("actCadastroLicitacao"));
    connect(licitacao, &QAction::triggered, this, [this] { openDialog<TFrmLicitacao>(); });
}

void TFrmPrincipalPB2008::LimpadorClick() {
    // The suite's own tool for duplicated suppliers: only started from here.
    const QString program = settings::executableDir() + QStringLiteral("Limpador.exe");
    // The file is checked first, so a missing program gets its own message instead of the general
    // start failure.
    if (QFileInfo::exists(program)) {
        // RunProgram returns at once, so only a failed start is reported, not how the program
        // ends.
        if (!RunProgram(program))
            showMessage(QStringLiteral("Atenção"),
                        QStringLiteral("Houve Algum Problema Com o \"Acerta Cadastros Duplicados\" !\r\r"
                                       "               Favor Verificar !!!               "),
                        MessageIcon::Information);
        return;
    }
    // The message shows the expected folder with native separators.
    showMessage(
        QStringLiteral("Atenção"),
        QStringLiteral("O arquivo Necessário para Execução do Programa não foi Localizado\" !\r\r"
                       "Arquivo: \"Limpador.exe\"\r\r"
                       "Ele faz parte da instalação do QORA: solicite-o ao suporte do sistema e copie-o "
                       "para a pasta do programa (") +
            QDir::toNativeSeparators(settings::executableDir()) + QStringLiteral(")."),
        MessageIcon::Warning);
}

template <class Dialog> void TFrmPrincipalPB2008::openDialog() {
    // The dialog has this window as its parent and is destroyed when the modal call returns; the
    // modal result is not used.
    Dialog dialog(this);
    ShowModalDimmed(&dialog);
}

void TFrmPrincipalPB2008::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // showEvent runs again after every minimise and restore, so m_shown lets FormShow run only on
    // the first show.
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TFrmPrincipalPB2008::FormShow() {
    // The first database access: the data module connects here.
    try {
        // With no data module, the client panel stays empty.
        if (Tdm* dm = Tdm::current())
            m_panels[1]->setText(dm->qrCliente().text(QStringLiteral("clnt1")));
    } catch (const fb::DatabaseError& e) {
        // When a fatal message has already asked for termination, this error is not shown on top
        // of it.
        if (!messageSink().terminationRequested())
            showMessage(QStringLiteral("Erro"), e.message(), MessageIcon::Error);
    }
}

QString TFrmPrincipalPB2008::statusPanel(int index) const {
    // Indexes outside 0 to 3 give an empty string.
    return index >= 0 && index < 4 ? m_panels[index]->text() : QString();
}

TfrmGeraArquivoTXT* TFrmPrincipalPB2008::exportWindow() const {
    // Returns the first export window among the subwindows, or nullptr when none is open.
    for (QMdiSubWindow* sub : m_mdi->subWindowList())
        if (auto* w = qobject_cast<TfrmGeraArquivoTXT*>(sub->widget()))
            return w;
    return nullptr;
}

void TFrmPrincipalPB2008::spSAGRESClick() {
    // One export window at a time: the one open goes first (unless it is running).
    if (QMdiSubWindow* current = m_mdi->currentSubWindow(); current && current->isVisible()) {
        // When the close is refused, the current subwindow stays and no new one is opened.
        if (!current->close())
            return;
    }
    // Painting is off while the subwindow is added and maximised, so it is not drawn first at its
    // default size.
    setUpdatesEnabled(false);
    auto* frm = new TfrmGeraArquivoTXT;
    QMdiSubWindow* sub = m_mdi->addSubWindow(frm);
    // WA_DeleteOnClose deletes the subwindow, and the form inside it, when it closes.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    sub->showMaximized();
    setUpdatesEnabled(true);
}

void TFrmPrincipalPB2008::BitHelpClick() {
    // The topic uses the "::/" form that OpenHelpTopic expects.
    OpenHelpTopic(QStringLiteral("::/IDH_Topic190.htm"));
}

void TFrmPrincipalPB2008::SpeedButton1Click() {
    // "Sair" closes the current subwindow first; only when none is visible does it close the main
    // window.
    if (QMdiSubWindow* current = m_mdi->currentSubWindow(); current && current->isVisible()) {
        current->close();
        return;
    }
    close();
}

void TFrmPrincipalPB2008::keyPressEvent(QKeyEvent* event) {
    // Escape ends the module only when no control of it has the focus.
    QWidget* focus = QApplication::focusWidget();
    // Escape pressed while a child control has the focus goes to the base handler instead.
    if (event->key() == Qt::Key_Escape && (!focus || focus == this)) {
        close();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void TFrmPrincipalPB2008::closeEvent(QCloseEvent* event) {
    // A running export is cancelled first; the frame stays until it has stopped.
    if (TfrmGeraArquivoTXT* frm = exportWindow(); frm && frm->isRunning()) {
        // Ignoring the event keeps the frame open; once isRunning is false, a later close goes
        // through.
        frm->close();
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}
