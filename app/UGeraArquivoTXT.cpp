/*
 * Builds the window that generates the SAGRES export files and shows how a generation run is
 * going. The constructor lays out the inputs, the option boxes, a splitter holding the per-file
 * status list above the error log, and the progress and button rows. The first show loads defaults
 * from the client record and the parameter file. "Gerar Arquivos" runs an ExportRun synchronously
 * with this window handed to it, and m_run marks that a run is active. The status, progress, log
 * and wait-dialog methods update the view and pump events so the window stays painted. A close
 * asked for during a run is held back until the run returns.
 */
#include "app/UGeraArquivoTXT.h"

#include "app/DialogServices.h"
#include "db/DataModule.h"
#include "db/Messages.h"
#include "db/ParamFile.h"
#include "editors/LocalizaEmpresa.h"
#include "utilities/UOpenDiretorio.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Title for the warning boxes this window shows.
const QString kAtencao = QStringLiteral("Atenção");

// Column indices must match the header label order set in the constructor for lstStatus and
// DBGridLog.
enum StatusColumn { ColArquivo, ColLinhas, ColData, ColTamanho, ColCaminho };
enum LogColumn { LogStatus, LogSeq, LogTipo, LogId, LogErro, LogSolucao };

QGroupBox* group(const QString& title, QWidget* parent) {
    return new QGroupBox(title, parent);
}

} // namespace

// Draws a 16x16 status badge: a filled circle with a darker outline and a white mark chosen by the
// image code. A negative code, such as the -1 used for "Não Gerado" in the legend, falls to the
// default branches and gives a white circle with no mark. Any code outside the four known values
// looks the same.
QIcon statusIcon(int image) {
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QColor fill;
    switch (image) {
    case ImageIncorrect:
        fill = QColor(0xD9, 0x30, 0x2C);
        break;
    case ImageSuccess:
        fill = QColor(0x2E, 0x9E, 0x3F);
        break;
    case ImageFilling:
        fill = QColor(0xF0, 0xA8, 0x20);
        break;
    case ImageNoData:
        fill = QColor(0x9A, 0xA4, 0xAE);
        break;
    default:
        fill = Qt::white;
        break;
    }
    // The outline is the fill darkened, so every badge, even the white one, has a visible edge.
    p.setPen(QPen(fill.darker(140), 1));
    p.setBrush(fill);
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    // The grey mark colour is used only for negative codes. The second switch draws nothing for
    // them, so it never shows.
    QPen mark(image < 0 ? QColor(0x9A, 0xA4, 0xAE) : QColor(Qt::white), 2, Qt::SolidLine, Qt::RoundCap,
              Qt::RoundJoin);
    p.setPen(mark);
    p.setBrush(Qt::NoBrush);
    switch (image) {
    case ImageIncorrect: // a cross
        p.drawLine(QPointF(5.5, 5.5), QPointF(10.5, 10.5));
        p.drawLine(QPointF(10.5, 5.5), QPointF(5.5, 10.5));
        break;
    case ImageSuccess: // a tick
        p.drawPolyline(QList<QPointF>{{4.5, 8.5}, {7, 11}, {11.5, 5.5}});
        break;
    case ImageFilling: // a pen at work: three dots
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        for (qreal x : {5.0, 8.0, 11.0})
            p.drawEllipse(QPointF(x, 8), 1.1, 1.1);
        break;
    case ImageNoData: // a dash
        p.drawLine(QPointF(5, 8), QPointF(11, 8));
        break;
    default:
        break;
    }
    return QIcon(pm);
}

TfrmGeraArquivoTXT::TfrmGeraArquivoTXT(QWidget* parent)
    : QWidget(parent), lblTitulo(new QLabel(this)), cboMesSAGRES(new QComboBox(this)),
      edNome(new QLineEdit(this)), edCPF(new QLineEdit(this)), cbAto(new QComboBox(this)),
      edCaminho(new QLineEdit(this)), btnAbrir(new QToolButton(this)), edUnidade(new QLineEdit(this)),
      edEmpresa(new QLineEdit(this)), btnEntidade(new QToolButton(this)), lblNome(new QLabel(this)),
      chFORNECEDOR(new QCheckBox(QStringLiteral("Não Exportar Fornecedor"), this)),
      chINICIAL(new QCheckBox(QStringLiteral("Não Exportar Arquivos Iniciais"), this)),
      chObra(new QCheckBox(QStringLiteral("Informar \"99992007\" para as Obras não Cadastradas"), this)),
      chConsolidado(new QCheckBox(QStringLiteral("Exportar Dados Consolidados"), this)),
      chValidar(new QCheckBox(QStringLiteral("Exportar Apenas Registros Válidos"), this)),
      chElenco(new QCheckBox(QStringLiteral("Exportar Elenco Contábil"), this)),
      RzSplitter1(new QSplitter(Qt::Vertical, this)), lstStatus(new QTreeWidget), Label1(new QLabel),
      DBGridLog(new QTableWidget), BitParar(new QPushButton(QStringLiteral("Cancelar"), this)),
      btnGeraArq(new QPushButton(QStringLiteral("Gerar Arquivos"), this)),
      btnVisualizar(new QPushButton(QStringLiteral("Imprimir Erros"), this)), spHelp(new QToolButton(this)),
      GParte(new QProgressBar(this)), GTodos(new QProgressBar(this)), lblStatus(new QLabel(this)) {
    setObjectName(QStringLiteral("frmGeraArquivoTXT"));
    setWindowTitle(QStringLiteral("Geração dos Arquivos do SAGRES"));
    // Gives every member widget an object name so it can be found with findChild or matched by a
    // style sheet selector.
    const QList<std::pair<QWidget*, const char*>> names = {{lblTitulo, "lblTitulo"},
                                                           {cboMesSAGRES, "cboMesSAGRES"},
                                                           {edNome, "edNome"},
                                                           {edCPF, "edCPF"},
                                                           {cbAto, "cbAto"},
                                                           {edCaminho, "edCaminho"},
                                                           {btnAbrir, "btnAbrir"},
                                                           {edUnidade, "edUnidade"},
                                                           {edEmpresa, "edEmpresa"},
                                                           {btnEntidade, "btnEntidade"},
                                                           {lblNome, "lblNome"},
                                                           {chFORNECEDOR, "chFORNECEDOR"},
                                                           {chINICIAL, "chINICIAL"},
                                                           {chObra, "chObra"},
                                                           {chConsolidado, "chConsolidado"},
                                                           {chValidar, "chValidar"},
                                                           {chElenco, "chElenco"},
                                                           {RzSplitter1, "RzSplitter1"},
                                                           {lstStatus, "lstStatus"},
                                                           {Label1, "Label1"},
                                                           {DBGridLog, "DBGridLog"},
                                                           {BitParar, "BitParar"},
                                                           {btnGeraArq, "btnGeraArq"},
                                                           {btnVisualizar, "btnVisualizar"},
                                                           {spHelp, "spHelp"},
                                                           {GParte, "GParte"},
                                                           {GTodos, "GTodos"},
                                                           {lblStatus, "lblStatus"}};
    for (const auto& [w, name] : names)
        w->setObjectName(QString::fromLatin1(name));

    // Title panel.
    auto* pTitulo = new QFrame(this);
    pTitulo->setObjectName(QStringLiteral("pTitulo"));
    // The #pTitulo selector keeps the dark background on the frame only, while every label inside
    // it gets white text.
    pTitulo->setStyleSheet(
        QStringLiteral("QFrame#pTitulo { background-color: #336273; } QLabel { color: white; }"));
    // FormShow appends the value read from the client record's "mexer" field to this prefix.
    lblTitulo->setText(QStringLiteral("S A G R E S  -  "));
    QFont big = lblTitulo->font();
    // Scales the label's current point size. A 9 pt default becomes about 15.3 pt.
    big.setPointSizeF(big.pointSizeF() * 1.7);
    big.setBold(true);
    lblTitulo->setFont(big);
    auto* lblLayout = new QLabel(QStringLiteral("Sagres Layout Versão 9.00.0"), pTitulo);
    QFont layoutFont = lblLayout->font();
    layoutFont.setBold(true);
    lblLayout->setFont(layoutFont);
    auto* titleRow = new QHBoxLayout(pTitulo);
    titleRow->setContentsMargins(12, 8, 12, 8);
    titleRow->addWidget(lblTitulo);
    titleRow->addStretch();
    titleRow->addWidget(lblLayout);

    // Reference month.
    cboMesSAGRES->setPlaceholderText(QStringLiteral(" <Escolha o Mês>"));
    // Each item starts with a two-digit month number, which cboMesSAGRESChange and input() read
    // with left(2).
    cboMesSAGRES->addItems(
        {QStringLiteral("01 - Janeiro"), QStringLiteral("02 - Fevereiro"), QStringLiteral("03 - Março"),
         QStringLiteral("04 - Abril"), QStringLiteral("05 - Maio"), QStringLiteral("06 - Junho"),
         QStringLiteral("07 - Julho"), QStringLiteral("08 - Agosto"), QStringLiteral("09 - Setembro"),
         QStringLiteral("10 - Outubro"), QStringLiteral("11 - Novembro"), QStringLiteral("12 - Dezembro")});
    // No month is selected at start, so the placeholder shows and no change signal has run the
    // month defaults yet.
    cboMesSAGRES->setCurrentIndex(-1);
    cboMesSAGRES->setMinimumWidth(160);
    connect(cboMesSAGRES, &QComboBox::currentIndexChanged, this, &TfrmGeraArquivoTXT::cboMesSAGRESChange);
    auto* gbMes = group(QStringLiteral(" Selecione a Referência "), this);
    (new QVBoxLayout(gbMes))->addWidget(cboMesSAGRES);

    // The secretary responsible for the submission.
    cbAto->setEditable(true);
    cbAto->addItems({QStringLiteral("1 - Lei"), QStringLiteral("2 - Decreto"), QStringLiteral("3 - Portaria"),
                     QStringLiteral("4 - Outros")});
    // The index of -1 and the empty edit text start the field blank. FormShow then fills it from
    // the parameter file.
    cbAto->setCurrentIndex(-1);
    cbAto->setEditText(QString());
    // Caps the CPF field at 14 characters.
    edCPF->setMaxLength(14);
    auto* gbSecretario = new QWidget(this);
    auto* sec = new QGridLayout(gbSecretario);
    sec->setContentsMargins(0, 0, 0, 0);
    sec->addWidget(new QLabel(QStringLiteral("Nome do Secretário Municipal Resnponsável:"), this), 0, 0);
    sec->addWidget(new QLabel(QStringLiteral("CPF: (99999999999)"), this), 0, 1);
    sec->addWidget(new QLabel(QStringLiteral("Tipo de Ato Juridico:"), this), 0, 2);
    sec->addWidget(edNome, 1, 0);
    sec->addWidget(edCPF, 1, 1);
    sec->addWidget(cbAto, 1, 2);
    sec->setColumnStretch(0, 5);
    sec->setColumnStretch(1, 2);
    sec->setColumnStretch(2, 2);

    // Output folder, managing unit and entity.
    btnAbrir->setText(QStringLiteral("..."));
    btnAbrir->setToolTip(QStringLiteral("Selecionar o Diretório"));
    connect(btnAbrir, &QToolButton::clicked, this, &TfrmGeraArquivoTXT::btnAbrirClick);
    auto* gbCaminho = group(QStringLiteral(" Salvo Arquivos em: "), this);
    auto* caminhoRow = new QHBoxLayout(gbCaminho);
    caminhoRow->addWidget(edCaminho, 1);
    caminhoRow->addWidget(btnAbrir);

    auto* gbUnidade = group(QStringLiteral(" Unidade Gestora: "), this);
    (new QHBoxLayout(gbUnidade))->addWidget(edUnidade);
    edUnidade->setMaximumWidth(120);

    btnEntidade->setText(QStringLiteral("..."));
    btnEntidade->setToolTip(QStringLiteral("Pesquisar a Entidade Contábil"));
    connect(btnEntidade, &QToolButton::clicked, this, &TfrmGeraArquivoTXT::btnEntidadeClick);
    edEmpresa->setMaximumWidth(60);
    // A long name must not widen the window; it is cut at the group's edge.
    lblNome->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    QFont nameFont = lblNome->font();
    nameFont.setBold(true);
    lblNome->setFont(nameFont);
    auto* gbEmpresa = group(QStringLiteral(" Entidade Contábil: "), this);
    auto* empresaRow = new QHBoxLayout(gbEmpresa);
    empresaRow->addWidget(edEmpresa);
    empresaRow->addWidget(btnEntidade);
    empresaRow->addWidget(lblNome, 1);

    // Options.
    chINICIAL->setToolTip(QStringLiteral("01. ORÇAMENTO\n24. RESTOS INSCRITOS\n29. SALDO INICIAL"));
    // Consolidated export is on by default. The month defaults do not touch this box.
    chConsolidado->setChecked(true);
    auto* options = new QGridLayout;
    options->addWidget(chFORNECEDOR, 0, 0);
    options->addWidget(chINICIAL, 0, 1);
    options->addWidget(chObra, 0, 2);
    options->addWidget(chConsolidado, 1, 0);
    options->addWidget(chValidar, 1, 1);
    options->addWidget(chElenco, 1, 2);

    // Status list with its legend above the error log.
    lstStatus->setColumnCount(5);
    lstStatus->setHeaderLabels({QStringLiteral("Arquivo Gerado"), QStringLiteral("Linhas"),
                                QStringLiteral("Data"), QStringLiteral("Tamanho"),
                                QStringLiteral("Arquivo Gerado em...")});
    // Initial widths in pixels for the five status columns, in StatusColumn order.
    for (const auto& [col, width] : {std::pair{0, 370}, {1, 75}, {2, 90}, {3, 95}, {4, 200}})
        lstStatus->setColumnWidth(col, width);
    lstStatus->setRootIsDecorated(false);
    lstStatus->setUniformRowHeights(true);
    lstStatus->setSelectionBehavior(QAbstractItemView::SelectRows);
    lstStatus->setSelectionMode(QAbstractItemView::SingleSelection);
    lstStatus->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstStatus->setAllColumnsShowFocus(true);
    // The lambda drops the column argument, because lstStatusDblClick only needs the row's item.
    connect(lstStatus, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item, int) { lstStatusDblClick(item); });

    auto* legend = new QHBoxLayout;
    legend->setSpacing(4);
    // The legend reuses statusIcon, so its badges always match what fillRow puts in the status
    // list.
    const QList<std::pair<int, QString>> legendItems = {{-1, QStringLiteral("Não Gerado")},
                                                        {ImageNoData, QStringLiteral("Nenhuma Informação")},
                                                        {ImageFilling, QStringLiteral("Sendo Preenchido")},
                                                        {ImageIncorrect, QStringLiteral("Dados incorretos")},
                                                        {ImageSuccess, QStringLiteral("Gerado com Sucesso")}};
    for (const auto& [image, text] : legendItems) {
        auto* icon = new QLabel(this);
        icon->setPixmap(statusIcon(image).pixmap(16, 16));
        legend->addWidget(icon);
        legend->addWidget(new QLabel(text, this));
        legend->addSpacing(14);
    }
    legend->addStretch();
    // top, bottom, lstStatus, Label1 and DBGridLog are created without a parent and take one when
    // they are added to the layouts and the splitter.
    auto* top = new QWidget;
    auto* topLayout = new QVBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    topLayout->addWidget(lstStatus, 1);
    topLayout->addLayout(legend);

    Label1->setText(QStringLiteral("Loq de Erros - Arquivos Exportados"));
    QFont logFont = Label1->font();
    logFont.setBold(true);
    Label1->setFont(logFont);
    // Six log columns, in LogColumn order. The last stretches to fill the grid.
    DBGridLog->setColumnCount(6);
    DBGridLog->setHorizontalHeaderLabels({QStringLiteral("..."), QStringLiteral("SEQ"),
                                          QStringLiteral("TIPO"), QStringLiteral("CHAVE"),
                                          QStringLiteral("ERRO"), QStringLiteral("SOLUÇÃO")});
    for (const auto& [col, width] : {std::pair{0, 20}, {1, 23}, {2, 133}, {3, 116}, {4, 221}, {5, 340}})
        DBGridLog->setColumnWidth(col, width);
    DBGridLog->horizontalHeaderItem(LogStatus)->setTextAlignment(Qt::AlignCenter);
    DBGridLog->horizontalHeaderItem(LogSeq)->setTextAlignment(Qt::AlignCenter);
    DBGridLog->horizontalHeader()->setStretchLastSection(true);
    DBGridLog->verticalHeader()->hide();
    DBGridLog->verticalHeader()->setDefaultSectionSize(20);
    DBGridLog->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridLog->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGridLog->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridLog->setShowGrid(true);
    DBGridLog->setWordWrap(false);
    auto* bottom = new QWidget;
    auto* bottomLayout = new QVBoxLayout(bottom);
    bottomLayout->setContentsMargins(0, 0, 0, 0);
    bottomLayout->addWidget(Label1);
    bottomLayout->addWidget(DBGridLog, 1);

    RzSplitter1->addWidget(top);
    RzSplitter1->addWidget(bottom);
    // The status list can never be collapsed, but the error log can be dragged down to nothing.
    // FormShow and logReset give it zero space.
    RzSplitter1->setCollapsible(0, false);
    RzSplitter1->setCollapsible(1, true);
    // When the window is resized, extra height goes to the status list and the log keeps its size.
    RzSplitter1->setStretchFactor(0, 1);
    RzSplitter1->setStretchFactor(1, 0);

    // Progress and buttons.
    GParte->setTextVisible(false);
    GTodos->setTextVisible(false);
    // A range of 0 to 1 with value 0 shows an empty bar, not the busy animation a 0 to 0 range
    // would give.
    GParte->setRange(0, 1);
    GTodos->setRange(0, 1);
    GParte->setValue(0);
    GTodos->setValue(0);
    GParte->setToolTip(QStringLiteral("Arquivo Atual"));
    GTodos->setToolTip(QStringLiteral("Todos os Arquivos"));
    lblStatus->setMinimumWidth(260);
    QFont statusFont = lblStatus->font();
    statusFont.setBold(true);
    lblStatus->setFont(statusFont);
    spHelp->setText(QStringLiteral("?"));
    spHelp->setToolTip(QStringLiteral("Abrir Arquivo de Ajuda"));
    spHelp->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));
    btnGeraArq->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    BitParar->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    btnVisualizar->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    // Stays hidden until printButtonVisible(true) is called.
    btnVisualizar->hide();
    for (QPushButton* b : {BitParar, btnGeraArq, btnVisualizar}) {
        // Without auto-default, Enter in an edit field does not press Generate, Cancel or Print.
        b->setAutoDefault(false);
        b->setMinimumWidth(120);
    }
    connect(BitParar, &QPushButton::clicked, this, &TfrmGeraArquivoTXT::BitPararClick);
    connect(btnGeraArq, &QPushButton::clicked, this, &TfrmGeraArquivoTXT::btnGeraArqClick);
    connect(btnVisualizar, &QPushButton::clicked, this, &TfrmGeraArquivoTXT::btnVisualizarClick);
    connect(spHelp, &QToolButton::clicked, this, &TfrmGeraArquivoTXT::spHelpClick);

    auto* bars = new QGridLayout;
    bars->addWidget(lblStatus, 0, 0, 1, 2);
    bars->addWidget(GParte, 1, 0, 1, 2);
    bars->addWidget(GTodos, 2, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addLayout(bars, 1);
    buttons->addSpacing(12);
    buttons->addWidget(btnVisualizar);
    buttons->addWidget(BitParar);
    buttons->addWidget(btnGeraArq);
    buttons->addWidget(spHelp);

    auto* inputs = new QGridLayout;
    inputs->setHorizontalSpacing(10);
    inputs->addWidget(gbMes, 0, 0);
    // The secretary fields span the two right-hand columns of the first row, aligned to the bottom
    // so they line up with the month box.
    inputs->addWidget(gbSecretario, 0, 1, 1, 2, Qt::AlignBottom);
    inputs->addWidget(gbCaminho, 1, 0, 1, 1);
    inputs->addWidget(gbUnidade, 1, 1);
    inputs->addWidget(gbEmpresa, 1, 2);
    inputs->setColumnStretch(0, 3);
    inputs->setColumnStretch(1, 1);
    inputs->setColumnStretch(2, 3);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(8, 6, 8, 8);
    body->addLayout(inputs);
    body->addLayout(options);
    body->addWidget(RzSplitter1, 1);
    body->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(pTitulo);
    layout->addLayout(body, 1);
    resize(1000, 680);
}

TfrmGeraArquivoTXT::~TfrmGeraArquivoTXT() = default;

// ---------------------------------------------------------------- showing

void TfrmGeraArquivoTXT::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

// The name from the client record is kept unless the parameter file has a non-empty NOME. CPF,
// act, folder and unit are always replaced by the file's values, even empty ones.
void TfrmGeraArquivoTXT::FormShow() {
    Label1->hide();
    // A database error is reported and skipped, so the window still opens with the parameter file
    // values and with m_mexer left as it was.
    try {
        if (Tdm* dm = Tdm::current()) {
            const Record cliente = dm->qrCliente();
            m_mexer = cliente.text(QStringLiteral("mexer"));
            edNome->setText(cliente.text(QStringLiteral("secn")));
        }
    } catch (const fb::DatabaseError& e) {
        showMessage(QStringLiteral("Erro"), e.message(), MessageIcon::Error);
    }
    lblTitulo->setText(QStringLiteral("S A G R E S  -  ") + m_mexer);
    const QString nome = ParamFile::read(ParamFile::PCEPB, ParamFile::NOME);
    if (!nome.isEmpty())
        edNome->setText(nome);
    edCPF->setText(ParamFile::read(ParamFile::PCEPB, ParamFile::CPF));
    cbAto->setEditText(ParamFile::read(ParamFile::PCEPB, ParamFile::TIPO));
    edCaminho->setText(ParamFile::read(ParamFile::PCEPB, ParamFile::CAMINHO));
    edUnidade->setText(ParamFile::read(ParamFile::PCEPB, ParamFile::UNIDADE));
    // Gives the whole splitter to the status list. The log stays hidden until errorLogged shows
    // it.
    setStatusListPercent(100);
}

// The window is not closed while a run is active. m_closeRequested makes btnGeraArqClick close it
// once the run returns.
void TfrmGeraArquivoTXT::closeEvent(QCloseEvent* event) {
    // The run holds this window on the stack: ask it to stop and close afterwards.
    if (m_run) {
        m_closeRequested = true;
        m_run->cancel();
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

// ---------------------------------------------------------------- inputs

void TfrmGeraArquivoTXT::cboMesSAGRESChange(int index) {
    if (index < 0)
        return;
    ExportInput in;
    in.month = cboMesSAGRES->currentText().left(2).toInt();
    m_period = Period::of(in.month, m_mexer);
    in.applyMonthDefaults();
    chINICIAL->setChecked(in.skipInitial);
    chElenco->setChecked(in.chart);
}

// Reads every control into an ExportInput. With no month selected the month is 0.
ExportInput TfrmGeraArquivoTXT::input() const {
    ExportInput in;
    in.month = cboMesSAGRES->currentIndex() < 0 ? 0 : cboMesSAGRES->currentText().left(2).toInt();
    in.secretary = edNome->text();
    in.cpf = edCPF->text();
    in.act = cbAto->currentText();
    in.outputDir = edCaminho->text();
    in.unit = edUnidade->text();
    in.entity = edEmpresa->text();
    in.skipSuppliers = chFORNECEDOR->isChecked();
    in.skipInitial = chINICIAL->isChecked();
    in.unregisteredWorks = chObra->isChecked();
    in.consolidated = chConsolidado->isChecked();
    in.validOnly = chValidar->isChecked();
    in.chart = chElenco->isChecked();
    return in;
}

// If the search dialog returns mrOk, this copies the chosen entity's code and name. It fills the
// unit from codaudesp when that code is not blank, and otherwise warns that the unit relationship
// must be set up first. Focus returns to the entity field whether or not a choice was made.
void TfrmGeraArquivoTXT::btnEntidadeClick() {
    TFrmPesquisaEmpresa pesquisa(this);
    if (ShowModalDimmed(&pesquisa) == mrOk) {
        const TFrmPesquisaEmpresa::Empresa e = pesquisa.selected();
        edEmpresa->setText(e.empresa);
        lblNome->setText(e.nome);
        lblNome->setToolTip(e.nome);
        if (!e.codaudesp.trimmed().isEmpty()) {
            edUnidade->setText(e.codaudesp);
        } else {
            showMessage(
                kAtencao,
                QStringLiteral("Antes de Gerar os Arquivos Certifique-se que os Relacionamentos da "
                               "\"Unidade Gestora\"\rEstão Corretos e de Acordo Com os Códigos do S A G R E "
                               "S!\r\rPara isso Utilize o Menu:\r   >Relacionamento das Tabelas\r   >    "
                               ">Relacionamento das Entidades Contábeis (QORA - SAGRES)"),
                MessageIcon::Warning);
        }
    }
    edEmpresa->setFocus();
}

// The dialog's result is not checked. Any non-empty selection that is an existing directory
// replaces the folder, and anything else leaves the field unchanged.
void TfrmGeraArquivoTXT::btnAbrirClick() {
    TfrmOpenDiretorio chooser(this);
    if (!edCaminho->text().isEmpty())
        chooser.setCurrentPath(edCaminho->text());
    ShowModalDimmed(&chooser);
    const QString chosen = chooser.DiretorioSelecionado();
    if (!chosen.isEmpty() && QFileInfo(chosen).isDir())
        edCaminho->setText(chosen);
}

// Sets the cancel flag on the active run, if any, then pumps events once.
void TfrmGeraArquivoTXT::BitPararClick() {
    if (m_run)
        m_run->cancel();
    QCoreApplication::processEvents();
}

// Does nothing for a row with an empty or missing path, or when the BLOCO_NOTAS parameter names
// neither an existing file nor a program on the search path. The program is started with the
// output folder text joined directly to the row's caption.
void TfrmGeraArquivoTXT::lstStatusDblClick(QTreeWidgetItem* item) {
    if (!item)
        return;
    const QString path = item->text(ColCaminho);
    if (path.isEmpty() || !QFileInfo::exists(path))
        return;
    const QString editor = ParamFile::read(ParamFile::PCEPB, ParamFile::BLOCO_NOTAS);
    // A bare program name is looked up on the search path as the system would.
    const bool found = !editor.isEmpty() &&
                       (QFileInfo(editor).isFile() || !QStandardPaths::findExecutable(editor).isEmpty());
    if (found)
        RunProgram(editor, {edCaminho->text() + item->text(ColArquivo)});
}

void TfrmGeraArquivoTXT::spHelpClick() {
    OpenHelpTopic(QStringLiteral("::/IDH_Topic1820.htm"));
}

// ---------------------------------------------------------------- the run

void TfrmGeraArquivoTXT::btnGeraArqClick() {
    Tdm* dm = Tdm::current();
    if (m_run || !dm)
        return;
    ExportRun run(*dm, this);
    run.setMexer(m_mexer);
    m_run = &run;
    m_outcome = run.run(input());
    m_log = run.log();
    m_run = nullptr;
    if (m_closeRequested) {
        m_closeRequested = false;
        // Closing the sub-window closes this window with it.
        QWidget* frame = qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this;
        QTimer::singleShot(0, frame, &QWidget::close);
    }
}

// Drops every row, so later row indices count again from zero.
void TfrmGeraArquivoTXT::statusListCleared() {
    lstStatus->clear();
}

// The badge code is also stored under Qt::UserRole on the first column, so it can be read back
// from the item.
void TfrmGeraArquivoTXT::fillRow(QTreeWidgetItem* item, const StatusRow& row) {
    item->setText(ColArquivo, row.caption);
    item->setText(ColLinhas, row.lines);
    item->setText(ColData, row.date);
    item->setText(ColTamanho, row.size);
    item->setText(ColCaminho, row.path);
    item->setIcon(ColArquivo, statusIcon(row.image));
    item->setData(ColArquivo, Qt::UserRole, row.image);
    item->setTextAlignment(ColLinhas, Qt::AlignRight | Qt::AlignVCenter);
    item->setTextAlignment(ColTamanho, Qt::AlignRight | Qt::AlignVCenter);
}

// The index argument is ignored. Each new row is appended, scrolled into view and given focus.
void TfrmGeraArquivoTXT::statusRowAdded(int, const StatusRow& status) {
    auto* item = new QTreeWidgetItem(lstStatus);
    fillRow(item, status);
    lstStatus->scrollToItem(item);
    lstStatus->setFocus();
}

// A row index outside the list gives a null item and is ignored.
void TfrmGeraArquivoTXT::statusRowChanged(int row, const StatusRow& status) {
    if (QTreeWidgetItem* item = lstStatus->topLevelItem(row))
        fillRow(item, status);
}

// A maximum of 0 or less is raised to 1, and the value is capped at that range. For example, file
// 5 of 0 shows 1 of 1, a full bar. The repaints update the bars without waiting for the event
// loop.
void TfrmGeraArquivoTXT::progress(int filePos, int fileMax, int allPos, int allMax) {
    // A zero range would make the bars run as busy indicators.
    GParte->setRange(0, qMax(fileMax, 1));
    GParte->setValue(qMin(filePos, qMax(fileMax, 1)));
    GTodos->setRange(0, qMax(allMax, 1));
    GTodos->setValue(qMin(allPos, qMax(allMax, 1)));
    GParte->repaint();
    GTodos->repaint();
    // Keeps the window painted during long files; clicks wait for the next file.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Repaints at once so the text shows during the synchronous run.
void TfrmGeraArquivoTXT::statusText(const QString& text) {
    lblStatus->setText(text);
    lblStatus->repaint();
}

// Moves focus to the control for the named field. InputField::None leaves focus where it is.
void TfrmGeraArquivoTXT::focusInput(InputField field) {
    QWidget* target = nullptr;
    switch (field) {
    case InputField::Month:
        target = cboMesSAGRES;
        break;
    case InputField::Secretary:
        target = edNome;
        break;
    case InputField::Cpf:
        target = edCPF;
        break;
    case InputField::Act:
        target = cbAto;
        break;
    case InputField::OutputDir:
        target = edCaminho;
        break;
    case InputField::Unit:
        target = edUnidade;
        break;
    case InputField::Entity:
        target = edEmpresa;
        break;
    case InputField::None:
        break;
    }
    if (target)
        target->setFocus(Qt::OtherFocusReason);
}

// Empties the error log, hides its caption and gives the whole splitter back to the status list.
void TfrmGeraArquivoTXT::logReset() {
    DBGridLog->setRowCount(0);
    Label1->hide();
    setStatusListPercent(100);
}

// Appends one log row and shows the log caption. The solution column shows e.corrigir(), with
// e.solucao as its tooltip. The status list's share then comes from the PNLERRO parameter: "40"
// gives 40 %, "150" is bounded to 100 %, and an empty value, "99" or a non-number gives 70 %.
void TfrmGeraArquivoTXT::errorLogged(const ErrorEntry& e) {
    const int row = DBGridLog->rowCount();
    DBGridLog->insertRow(row);
    const QStringList cells = {e.status, QString::number(e.seq), e.tipo, e.id, e.erro, e.corrigir()};
    for (int c = 0; c < cells.size(); ++c) {
        auto* item = new QTableWidgetItem(cells[c]);
        if (c == LogStatus || c == LogSeq)
            item->setTextAlignment(Qt::AlignCenter);
        if (c == LogSolucao)
            item->setToolTip(e.solucao);
        DBGridLog->setItem(row, c, item);
    }
    Label1->show();
    const QString pnl = ParamFile::read(ParamFile::TCEPB, ParamFile::PNLERRO).trimmed();
    bool ok = false;
    const int percent = pnl.toInt(&ok);
    setStatusListPercent(!pnl.isEmpty() && pnl != u"99" && ok ? percent : 70);
}

// The wait dialog is created on first use with this window as parent and reused for every later
// step.
void TfrmGeraArquivoTXT::longStepStarted(const QString& text) {
    if (!m_aguarde)
        m_aguarde = new Tfrmaguarde(this);
    m_aguarde->setStep(text);
    m_aguarde->show();
    m_aguarde->raise();
    m_aguarde->repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TfrmGeraArquivoTXT::longStepEnded() {
    if (m_aguarde)
        m_aguarde->hide();
}

// Only Generate and Print follow the running state. Cancel is enabled in every case.
void TfrmGeraArquivoTXT::runningChanged(bool running) {
    btnGeraArq->setEnabled(!running);
    btnVisualizar->setEnabled(!running);
    BitParar->setEnabled(true);
}

void TfrmGeraArquivoTXT::printButtonVisible(bool visible) {
    btnVisualizar->setVisible(visible);
}

// Unlike progress(), this pumps user input too, so a Cancel or close click is handled here.
void TfrmGeraArquivoTXT::processEvents() {
    QCoreApplication::processEvents();
}

// ---------------------------------------------------------------- splitter

void TfrmGeraArquivoTXT::setStatusListPercent(int percent) {
    percent = qBound(0, percent, 100);
    const int total = qMax(RzSplitter1->height() - RzSplitter1->handleWidth(), 100);
    const int first = total * percent / 100;
    RzSplitter1->setSizes({first, total - first});
}

// Rounds to the nearest percent. Sizes 346 and 149 give (34600 + 247) / 495 = 70. An empty or
// zero-height splitter reports 100.
int TfrmGeraArquivoTXT::statusListPercent() const {
    const QList<int> sizes = RzSplitter1->sizes();
    const int total = sizes.value(0) + sizes.value(1);
    return total > 0 ? (sizes.value(0) * 100 + total / 2) / total : 100;
}

// ---------------------------------------------------------------- report

ReportHeader TfrmGeraArquivoTXT::reportHeader() {
    ReportHeader h;
    h.exercicio = m_mexer;
    try {
        if (Tdm* dm = Tdm::current()) {
            const Record cliente = dm->qrCliente();
            h.exercicio = cliente.text(QStringLiteral("mexer"));
            h.nome = cliente.text(QStringLiteral("CLNT1"));
            h.endereco = cliente.text(QStringLiteral("ENDERE"));
            h.cnpj = cliente.text(QStringLiteral("CGC"));
        }
    } catch (const fb::DatabaseError& e) {
        showMessage(QStringLiteral("Erro"), e.message(), MessageIcon::Error);
    }
    return h;
}

// header lives on this stack frame and is captured by reference. This holds because exec() is
// modal and returns before the frame ends. The lambda reads m_log afresh on each repaint.
void TfrmGeraArquivoTXT::btnVisualizarClick() {
    const ReportHeader header = reportHeader();
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter));
    printer.setDocName(QStringLiteral("RELATORIO DE ERROS EXPORTAÇÃO SAGRES"));
    QPrintPreviewDialog preview(&printer, this);
    preview.setObjectName(QStringLiteral("Relatorio"));
    preview.setWindowTitle(QStringLiteral("Relatório de Erros - Exportação SAGRES"));
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [this, &header](QPrinter* p) { paintErrorReport(*p, m_log, header); });
    // Maximised, also where no window manager does it for us.
    if (const QScreen* screen = this->screen())
        preview.setGeometry(screen->availableGeometry());
    preview.setWindowState(preview.windowState() | Qt::WindowMaximized);
    // The pages at their real size; the preview's own controls zoom and print from there.
    QTimer::singleShot(0, &preview, [&preview] {
        if (auto* widget = preview.findChild<QPrintPreviewWidget*>()) {
            widget->setZoomMode(QPrintPreviewWidget::CustomZoom);
            widget->setZoomFactor(1.0);
            widget->updatePreview(); // lets the dialog's zoom box show it
            widget->setCurrentPage(1);
        }
    });
    preview.exec();
}
