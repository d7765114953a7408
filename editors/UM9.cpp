/*
 * Relates the suite's revenue and expense records to SAGRES codes for the TCE export. The dialog
 * holds three pages (extra-budget revenue, extra-budget expense and budget revenue), but Executar
 * shows only one. The two revenue pages share the RECDIS table, and the expense page uses DESDIS.
 * On the first show, abrir loads the page's SAGRES list, queries the records, fills missing codes
 * and saves, and Filtrar queries again by entity. F2 opens TFLista to pick a code for the current
 * row, invalid codes are painted red, and Salvar posts the open editor before writing the table.
 */
#include "editors/UM9.h"

#include "app/DialogServices.h"
#include "app/EditSupport.h"
#include "app/WindowStyle.h"
#include "db/DataModule.h"
#include "db/Messages.h"
#include "db/ParamFile.h"
#include "export/Encoding.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// An invalid code gets its own background in the BALCO_TCE cell, and a stronger one when the
// current cell is on an invalid row.
const QColor kLinhaImpar(0xDA, 0xDA, 0xC5);
const QColor kLinhaPar(0xF9, 0xF9, 0xF7);
const QColor kSelecionada(0xFF, 0xB6, 0x6C);
const QColor kCodigoInvalido(0xFF, 0x80, 0x80);
const QColor kSelecionadaInvalida(0xFF, 0x00, 0x00);

// Placeholder for each page's status line until atualizarStatus writes a found code into it.
const QString kTituloVazio = QStringLiteral("                 ...");

// Each query selects BALCO_TCE, FICHA, the item code and name, BALCO and EXP_TCE, in the order of
// the CachedTable fields. EXTRA='N' picks budget revenue and EXTRA='S' picks extra-budget items.
// The page code appends the exclusion, the entity filter and the ORDER BY.
const QString kReceitaOrcamentaria = QStringLiteral(
    "SELECT RECDIS.BALCO_TCE, RECDIS.FICHA,RECDIS.CODRE,RECTAB.NOMRE , RECDIS.BALCO, RECDIS.EXP_TCE "
    "FROM RECDIS INNER JOIN RECTAB ON RECTAB.CODRE=RECDIS.CODRE WHERE RECDIS.EXTRA='N'");
const QString kReceitaExtra = QStringLiteral(
    "SELECT RECDIS.BALCO_TCE, RECDIS.FICHA, RECDIS.CODRE,RECTAB.NOMRE , RECDIS.BALCO, RECDIS.EXP_TCE  "
    "FROM RECDIS INNER JOIN RECTAB ON RECTAB.CODRE=RECDIS.CODRE WHERE RECDIS.EXTRA='S' ");
// Counts the same rows as kReceitaExtra; callers append the same exclusion and filter plus a
// BALCO_TCE IS NULL test.
const QString kContaReceitaExtra =
    QStringLiteral("SELECT COUNT(*) AS TOT FROM RECDIS INNER JOIN RECTAB ON RECTAB.CODRE=RECDIS.CODRE "
                   "WHERE RECDIS.EXTRA='S' ");
const QString kDespesaExtra = QStringLiteral(
    "SELECT DESDIS.BALCO_TCE, DESDIS.FICHA,DESDIS.CODLO,TABUNIDADE.NOME, DESDIS.BALCO, DESDIS.EXP_TCE  "
    "FROM DESDIS INNER JOIN TABUNIDADE ON TABUNIDADE.CODLO=DESDIS.CODLO WHERE DESDIS.EXTRA='S' ");

using Col = CachedTableModel::Column;

// Field names are ASCII and read as Latin-1, while titles may hold accents and are read as UTF-8.
// Columns are read-only unless editavel is passed.
Col coluna(const char* campo, int largura, const char* titulo, bool editavel = false) {
    Col c;
    c.field = QString::fromLatin1(campo);
    c.width = largura;
    c.title = QString::fromUtf8(titulo);
    c.editable = editavel;
    return c;
}

// The export flag column, shown as an editable checkbox over EXP_TCE.
Col colunaTCE() {
    Col c = coluna("EXP_TCE", 4, "TCE", true);
    c.checkBox = true;
    return c;
}

// "AND the item's accounting code does not begin with the parameter", or
// nothing when the parameter is blank. The value stays a literal of the LIKE.
QString exclusao(QStringView chave) {
    // A blank or whitespace-only parameter adds no condition. Otherwise the value plus % becomes
    // the pattern: a parameter "9" gives NOT LIKE on "9%", which drops every item whose BALCO
    // starts with 9. The parameter is the one edited in TFrmEnte.
    const QString valor = ParamFile::read(ParamFile::PCEPB, chave);
    if (valor.trimmed().isEmpty())
        return {};
    return QStringLiteral(" AND (BALCO NOT LIKE ") + fb::quoted(valor + QLatin1Char('%')) +
           QStringLiteral(") ");
}

// The object name is set only when one is given.
QLabel* rotulo(const QString& texto, QWidget* parent, const char* nome = nullptr) {
    auto* l = new QLabel(texto, parent);
    if (nome)
        l->setObjectName(QString::fromLatin1(nome));
    return l;
}

} // namespace

// Holds everything one tab needs: its view, model, status line and buttons, the SAGRES list of its
// domain, and the lookup settings that relacionar passes to TFLista. tabela points at m_recdis or
// m_desdis, which the dialog owns.
struct TFM9::Pagina_ {
    Pagina id;
    QWidget* tab = nullptr;
    GradeTCE* grade = nullptr;
    CachedTable* tabela = nullptr;
    CachedTableModel* modelo = nullptr;
    QLabel* status = nullptr;
    QPushButton* marcar = nullptr;
    QPushButton* desmarcar = nullptr;
    // Built with the page's list file name; it stays closed until carregar succeeds, which abrir,
    // BitClassificarClick and relacionar call.
    ListaSagres lista;
    QString ajuda;
    QString dominio;
    QString tituloLista;
    QString campoCodigo; // the suite's code shown in the lookup's status line
    QString campoNome;

    explicit Pagina_(const QString& arquivo) : lista(arquivo) {}
};

// FICHA is the key of both tables. BALCO_TCE and EXP_TCE are the columns this dialog changes, and
// fields marked notWritten are shown but not written back. BitClassificar and lblCorrigido start
// without a parent and get one when they are added to the budget tab's layout.
TFM9::TFM9(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_recdis(
          QStringLiteral("RECDIS"),
          {CachedTable::Field(QStringLiteral("BALCO_TCE"), CachedTable::Type::Text, 18),
           CachedTable::Field(QStringLiteral("FICHA"), CachedTable::Type::Integer).asKey(),
           CachedTable::Field(QStringLiteral("CODRE"), CachedTable::Type::Text, 13).asRequired().asReadOnly(),
           CachedTable::Field(QStringLiteral("NOMRE"), CachedTable::Type::Text, 60).asRequired().notWritten(),
           CachedTable::Field(QStringLiteral("BALCO"), CachedTable::Type::Text, 6).asReadOnly(),
           CachedTable::Field(QStringLiteral("EXP_TCE"), CachedTable::Type::Text, 1)},
          CachedTable::WhereMode::KeyOnly),
      m_desdis(QStringLiteral("DESDIS"),
               {CachedTable::Field(QStringLiteral("BALCO_TCE"), CachedTable::Type::Text, 18),
                CachedTable::Field(QStringLiteral("FICHA"), CachedTable::Type::Integer).asKey(),
                CachedTable::Field(QStringLiteral("CODLO"), CachedTable::Type::Text, 7).asReadOnly(),
                CachedTable::Field(QStringLiteral("NOME"), CachedTable::Type::Text, 60).notWritten(),
                CachedTable::Field(QStringLiteral("BALCO"), CachedTable::Type::Text, 6).asReadOnly(),
                CachedTable::Field(QStringLiteral("EXP_TCE"), CachedTable::Type::Text, 1)},
               CachedTable::WhereMode::All),
      pNome(new QLabel(this)), PageControl1(new QTabWidget(this)), cboEnt(new QComboBox(this)),
      BitAplicar(new QPushButton(QStringLiteral("Filtrar"), this)),
      BitClassificar(new QPushButton(QStringLiteral("Classificação Automática"))),
      lblCorrigido(new QLabel(QStringLiteral("Algumas Receitas foram Corrigidas Automáticamente, Clique em "
                                             "\"Salvar\""))),
      btnImportar(new QPushButton(QStringLiteral("Atualizar "), this)),
      btnOK(new QPushButton(QStringLiteral("&Salvar"), this)),
      btncancelar(new QPushButton(QStringLiteral("&Voltar"), this)), SpeedButton2(new QToolButton(this)) {
    setObjectName(QStringLiteral("FM9"));
    // The window opens from disconnected state; the first query connects again.
    if (Tdm* dm = Tdm::current())
        dm->disconnect();

    pNome->setObjectName(QStringLiteral("pNome"));
    styleTitlePanel(pNome);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    cboEnt->setObjectName(QStringLiteral("cboEnt"));
    cboEnt->setMaxVisibleItems(12);
    cboEnt->setMinimumWidth(320);
    BitAplicar->setObjectName(QStringLiteral("BitAplicar"));
    BitClassificar->setObjectName(QStringLiteral("BitClassificar"));
    lblCorrigido->setObjectName(QStringLiteral("lblCorrigido"));
    lblCorrigido->setStyleSheet(QStringLiteral("QLabel { color: #c00000; font-weight: bold; }"));
    // Only preencherVazios shows this label, when it cuts a dotted code; nothing here hides it
    // again.
    lblCorrigido->hide();
    btnImportar->setObjectName(QStringLiteral("btnImportar"));
    btnImportar->hide();
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btncancelar->setObjectName(QStringLiteral("btncancelar"));
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton2->setText(QStringLiteral("?"));
    SpeedButton2->setToolTip(QStringLiteral("Abrir Arquivo de Ajuda"));
    // No push button acts as auto-default, so Enter does not trigger Salvar or Voltar.
    for (QPushButton* b : {BitAplicar, BitClassificar, btnImportar, btnOK, btncancelar})
        b->setAutoDefault(false);

    // One pair of actions serves the context menus of all three grids; marcarTodosMenu acts on the
    // page that atual() returns.
    auto* actMarcar = new QAction(QStringLiteral("Marcar Todos os Itens"), this);
    actMarcar->setObjectName(QStringLiteral("MarcarTodososItens1"));
    auto* actSeparador = new QAction(this);
    actSeparador->setSeparator(true);
    auto* actDesmarcar = new QAction(QStringLiteral("Desmarcar Todos os Itens"), this);
    actDesmarcar->setObjectName(QStringLiteral("DesmarcarTodososItens1"));
    connect(actMarcar, &QAction::triggered, this, [this] { marcarTodosMenu(true); });
    connect(actDesmarcar, &QAction::triggered, this, [this] { marcarTodosMenu(false); });

    // The per-page settings; the loop below builds each tab from one entry.
    struct Definicao {
        Pagina id;
        const char* tab;
        QString legenda;
        const char* grade;
        CachedTable* tabela;
        QList<Col> colunas;
        const char* status;
        const char* marcar;
        const char* desmarcar;
        QString arquivo, ajuda, dominio, tituloLista, campoCodigo, campoNome;
    };
    // The revenue and budget pages both point at m_recdis but differ in columns, list domain and
    // help topic.
    const Definicao definicoes[] = {
        {Pagina::Receita,
         "tReceita",
         QStringLiteral("FICHA DE RECEITA"),
         "wwDBGrid1",
         &m_recdis,
         {colunaTCE(), coluna("BALCO_TCE", 15, "PLANO TCE", true), coluna("BALCO", 9, "BALCO"),
          coluna("FICHA", 6, "FICHA"), coluna("NOMRE", 50, "NOME RECEITA"),
          coluna("CODRE", 13, "COD RECEITA")},
         "lblTituloREC",
         "BitMarcarREC",
         "BitDesmarREC",
         TFLista::arquivoDoDominio(QStringLiteral("09")),
         QStringLiteral("::/IDH_Topic820.htm"),
         QStringLiteral("09"),
         QStringLiteral("09 - Código da Receita Extra"),
         QStringLiteral("CODRE"),
         QStringLiteral("NOMRE")},
        {Pagina::Despesa,
         "tDespesa",
         QStringLiteral("FICHA DE DESPESA"),
         "wwDBGrid2",
         &m_desdis,
         // The unit's name may be typed over in the grid; it is never written back.
         {colunaTCE(), coluna("BALCO_TCE", 15, "PLANO TCE", true), coluna("BALCO", 9, "BALCO"),
          coluna("FICHA", 6, "FICHA"), coluna("NOME", 50, "NOME", true), coluna("CODLO", 13, "COD DESPESA")},
         "lblTituloDESP",
         "BitMarcarDESP",
         "BitDesmarDESP",
         TFLista::arquivoDoDominio(QStringLiteral("10")),
         QStringLiteral("::/IDH_Topic830.htm"),
         QStringLiteral("10"),
         QStringLiteral("10 - Código da Despesa Extra"),
         QStringLiteral("CODLO"),
         QStringLiteral("NOME")},
        {Pagina::Orcamentaria,
         "tabOrcamentaria",
         QStringLiteral("RECEITA ORÇAMENTÁRIA"),
         "wwDBGrid4",
         &m_recdis,
         {colunaTCE(), coluna("BALCO_TCE", 19, "PLANO TCE", true), coluna("CODRE", 13, "COD RECEITA"),
          coluna("FICHA", 8, "FICHA"), coluna("NOMRE", 53, "NOME RECEITA")},
         "lblTitulo2",
         "BitMarcar",
         "BitDesmar",
         TFLista::arquivoDoDominio(QStringLiteral("11")),
         QStringLiteral("::/IDH_Topic810.htm"),
         QStringLiteral("11"),
         QStringLiteral("11 - Código da Receita Orçamentária"),
         QStringLiteral("CODRE"),
         QStringLiteral("NOMRE")},
    };

    for (const Definicao& d : definicoes) {
        // Each page owns its ListaSagres, built from the domain's file name; the unique_ptr is
        // stored in m_paginas at the index of the page's id.
        auto p = std::make_unique<Pagina_>(d.arquivo);
        p->id = d.id;
        p->tabela = d.tabela;
        p->ajuda = d.ajuda;
        p->dominio = d.dominio;
        p->tituloLista = d.tituloLista;
        p->campoCodigo = d.campoCodigo;
        p->campoNome = d.campoNome;
        p->tab = new QWidget;
        p->tab->setObjectName(QString::fromLatin1(d.tab));
        p->grade = new GradeTCE(p->tab);
        p->grade->setObjectName(QString::fromLatin1(d.grade));
        // The model's parent is the grid, so both are deleted with the tab.
        p->modelo = new CachedTableModel(d.tabela, d.colunas, p->grade);
        p->modelo->setUpView(p->grade);
        // F2 relates the row; the colours below mark the current cell.
        p->grade->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed);
        p->grade->setSelectionMode(QAbstractItemView::NoSelection);
        p->grade->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        p->grade->setContextMenuPolicy(Qt::ActionsContextMenu);
        // With ActionsContextMenu, a widget's actions form its right-click menu; the same three
        // actions are added to every grid.
        p->grade->addActions({actMarcar, actSeparador, actDesmarcar});
        p->status = rotulo(kTituloVazio, p->tab, d.status);
        p->status->setStyleSheet(QStringLiteral("QLabel { color: #1f3f7a; font-weight: bold; }"));
        p->marcar = new QPushButton(QStringLiteral("Marcar Todos"), p->tab);
        p->marcar->setObjectName(QString::fromLatin1(d.marcar));
        p->marcar->setAutoDefault(false);
        p->desmarcar = new QPushButton(QStringLiteral("Desmarcar Todos"), p->tab);
        p->desmarcar->setObjectName(QString::fromLatin1(d.desmarcar));
        p->desmarcar->setAutoDefault(false);

        // A raw pointer is captured because the unique_ptr moves into m_paginas later, while the
        // Pagina_ itself stays at the same address.
        Pagina_* pp = p.get();
        // Called for every painted cell. It applies the alternating background, then red for the
        // BALCO_TCE cell of a row with an invalid code, then the current-cell colour on top, in
        // its invalid variant when the row is invalid.
        p->modelo->setPainter([this, pp](int linha, int col) {
            CachedTableModel::CellColours c;
            c.text = QColor(Qt::black);
            c.background = linha % 2 == 0 ? kLinhaImpar : kLinhaPar; // records counted from one
            const bool invalido = codigoInvalido(*pp, linha);
            if (invalido && col == pp->modelo->columnOf(QStringLiteral("BALCO_TCE")))
                c.background = kCodigoInvalido;
            const QModelIndex cur = pp->grade->currentIndex();
            if (cur.isValid() && cur.row() == linha && cur.column() == col)
                c.background = invalido ? kSelecionadaInvalida : kSelecionada;
            return c;
        });
        // Moving the current cell refreshes the status line with the SAGRES description of that
        // row's code.
        connect(p->grade->selectionModel(), &QItemSelectionModel::currentChanged, this,
                [this, pp] { atualizarStatus(*pp); });
        // All three grids reach relacionar, which acts on atual().
        connect(p->grade, &GradeTCE::f2Pressed, this, &TFM9::relacionar);
        connect(p->marcar, &QPushButton::clicked, this, [this] { marcarTodos(true); });
        connect(p->desmarcar, &QPushButton::clicked, this, [this] { marcarTodos(false); });

        auto* linhaStatus = new QHBoxLayout;
        linhaStatus->addWidget(rotulo(QStringLiteral("TCE-PB: "), p->tab));
        linhaStatus->addWidget(p->status, 1);
        auto* botoes = new QHBoxLayout;
        // BitClassificar and lblCorrigido go only into the budget tab.
        if (d.id == Pagina::Orcamentaria)
            botoes->addWidget(BitClassificar);
        botoes->addStretch();
        botoes->addWidget(p->marcar);
        botoes->addWidget(p->desmarcar);
        auto* layout = new QVBoxLayout(p->tab);
        layout->addWidget(p->grade, 1);
        layout->addLayout(linhaStatus);
        if (d.id == Pagina::Orcamentaria)
            layout->addWidget(lblCorrigido);
        layout->addLayout(botoes);
        PageControl1->addTab(p->tab, d.legenda);
        m_paginas[int(d.id)] = std::move(p);
    }

    connect(BitAplicar, &QPushButton::clicked, this, &TFM9::BitAplicarClick);
    connect(BitClassificar, &QPushButton::clicked, this, &TFM9::BitClassificarClick);
    connect(btnOK, &QPushButton::clicked, this, &TFM9::btnOKClick);
    connect(btncancelar, &QPushButton::clicked, this, &QDialog::reject);
    // Opens the help topic of the current page.
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { OpenHelpTopic(atual().ajuda); });

    auto* gbEntidade = new QGroupBox(QStringLiteral(" Selecione a Entidade "), this);
    gbEntidade->setObjectName(QStringLiteral("GroupBox1"));
    auto* entidade = new QHBoxLayout(gbEntidade);
    entidade->addWidget(cboEnt, 1);
    entidade->addWidget(BitAplicar);
    auto* topo = new QHBoxLayout;
    topo->addWidget(gbEntidade);
    topo->addStretch();

    auto* rodape = new QHBoxLayout;
    rodape->addWidget(SpeedButton2);
    rodape->addWidget(rotulo(QStringLiteral("F2 - para Relacionar com o TCE "), this));
    rodape->addSpacing(16);
    rodape->addWidget(rotulo(QStringLiteral("Setas de Direção = Navegação"), this));
    rodape->addStretch();
    rodape->addWidget(btnImportar);
    rodape->addWidget(btnOK);
    rodape->addWidget(btncancelar);

    auto* corpo = new QVBoxLayout;
    corpo->setContentsMargins(8, 6, 8, 8);
    corpo->addLayout(topo);
    corpo->addWidget(PageControl1, 1);
    corpo->addLayout(rodape);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pNome);
    layout->addLayout(corpo);
    resize(900, 600);
    // Starts on the revenue page; Executar switches to the requested page before showing.
    mostrarPagina(Pagina::Receita);
}

// Defined here, where Pagina_ is complete, so the owning pointers in m_paginas can destroy it.
TFM9::~TFM9() = default;

int TFM9::Executar(Pagina pagina, QWidget* parent) {
    // Warns without blocking when the page's transfer parameter is blank; the budget page needs no
    // parameter.
    const auto aviso = [](QStringView chave, const QString& item, const QString& informe) {
        if (!ParamFile::read(ParamFile::PCEPB, chave).trimmed().isEmpty())
            return;
        showMessage(QStringLiteral("Atenção"),
                    QStringLiteral("Antes de Relacionar as ") + item + QStringLiteral(" Orçamentárias\"\r") +
                        informe +
                        QStringLiteral("\r\rPara isso Utilize o Menu:\r   >Parâmetros de Configuração\r"
                                       "   >    >Parâmetros de Transferência (SAGRES)"),
                    MessageIcon::Warning);
    };
    QString titulo;
    switch (pagina) {
    case Pagina::Receita:
        aviso(ParamFile::CAM_REC_EXTRA, QStringLiteral("Receitas-Extra"),
              QStringLiteral("Informe a Receita Usada para Transferência da Câmara"));
        titulo = QStringLiteral("   09 - Relacionamento da Receita Extra");
        break;
    case Pagina::Despesa:
        aviso(ParamFile::CAM_DEP_EXTRA, QStringLiteral("Despesa-Extra"),
              QStringLiteral("Informe a Despesa Usada para Transferência da Câmara"));
        titulo = QStringLiteral("   10 - Relacionamento da Despesa Extra");
        break;
    case Pagina::Orcamentaria:
        titulo = QStringLiteral("   11 - Relacionamento da Receita Orçamentária");
        break;
    }
    // The dialog lives on the stack and is destroyed when the modal run returns; its result goes
    // to the caller.
    TFM9 janela(parent);
    janela.setTitulo(titulo);
    janela.mostrarPagina(pagina);
    return ShowModalDimmed(&janela);
}

TFM9::Pagina_& TFM9::pagina(Pagina p) {
    // Pages are indexed by the numeric value of Pagina, as they were stored in the constructor.
    return *m_paginas[int(p)];
}

GradeTCE* TFM9::grade(Pagina p) const {
    return m_paginas[int(p)]->grade;
}

void TFM9::setTitulo(const QString& texto) {
    pNome->setText(texto);
}

void TFM9::mostrarPagina(Pagina p) {
    m_visivel = p;
    // Hides every other tab, so the user cannot switch pages; m_visivel then decides what abrir
    // and BitAplicarClick query.
    for (int i = 0; i < 3; ++i)
        PageControl1->setTabVisible(PageControl1->indexOf(m_paginas[i]->tab), i == int(p));
    PageControl1->setCurrentWidget(pagina(p).tab);
}

void TFM9::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // m_aberta is set before abrir, so a later show, such as after minimising, does not query and
    // save again.
    if (!m_aberta) {
        m_aberta = true;
        abrir();
    }
}

QString TFM9::exclusaoReceita() const {
    return exclusao(ParamFile::CAM_REC_EXTRA);
}

QString TFM9::exclusaoDespesa() const {
    return exclusao(ParamFile::CAM_DEP_EXTRA);
}

// Closes the table first, so with no current data module the page ends up empty and false is
// returned. A database error also gives false after the message, and callers then skip filling and
// saving.
bool TFM9::consultar(Pagina_& p, const QString& sql) {
    Tdm* dm = Tdm::current();
    p.tabela->close();
    bool ok = false;
    try {
        if (dm) {
            p.tabela->open(dm->Conexao(), sql);
            ok = true;
        }
    } catch (const fb::DatabaseError& e) {
        showMessage(QStringLiteral("Erro"), e.message(), MessageIcon::Error);
    }
    // Both revenue pages show the same list.
    for (auto& outra : m_paginas)
        if (outra->tabela == p.tabela)
            outra->modelo->reload();
    // The cursor returns to row 0 after every query, which also refreshes the status line.
    irParaPrimeira(p);
    return ok;
}

int TFM9::contar(const QString& sql) {
    Tdm* dm = Tdm::current();
    if (!dm)
        return 0;
    try {
        // Uses its own transaction, committed right after the count. TOT of the first row is
        // returned; no row, no data module or an error gives 0, which callers treat as nothing to
        // save.
        fb::Transaction tra(dm->Conexao());
        fb::Statement qrVerifica2(tra, sql);
        qrVerifica2.open();
        const int tot = qrVerifica2.next() ? qrVerifica2.toInt(QStringLiteral("TOT")) : 0;
        qrVerifica2.close();
        tra.commit();
        return tot;
    } catch (const fb::DatabaseError& e) {
        showMessage(QStringLiteral("Erro"), e.message(), MessageIcon::Error);
        return 0;
    }
}

void TFM9::irParaPrimeira(Pagina_& p) {
    irParaLinha(p, 0);
}

void TFM9::irParaLinha(Pagina_& p, int linha) {
    // An out-of-range row, such as -1 for an empty table, leaves the cursor where it is; the
    // status line is refreshed either way. The current column is kept when there is one.
    if (linha >= 0 && linha < p.tabela->rowCount())
        p.grade->setCurrentIndex(
            p.modelo->index(linha, p.grade->currentIndex().isValid() ? p.grade->currentIndex().column() : 0));
    atualizarStatus(p);
}

bool TFM9::codigoInvalido(const Pagina_& p, int linha) const {
    // A blank code is invalid even when the list is closed. A non-blank code is checked only when
    // the list is open, and by its digits alone: "1000.00.10" is looked up as "10000010".
    const QString codigo = p.tabela->text(linha, QStringLiteral("BALCO_TCE")).trimmed();
    if (codigo.isEmpty())
        return true;
    return p.lista.aberta() && p.lista.localizar(enc::OnlyDigits(codigo)) < 0;
}

void TFM9::atualizarStatus(Pagina_& p) {
    const int linha = p.grade->currentIndex().row();
    // Without an open list whose file still exists, the label is left as it was, not cleared.
    if (!p.lista.aberta() || !ListaSagres::existe(p.lista.arquivo()))
        return;
    const int i = linha >= 0
                      ? p.lista.localizar(enc::OnlyDigits(p.tabela->text(linha, QStringLiteral("BALCO_TCE"))))
                      : -1;
    // A found code is shown after 17 spaces, followed by two spaces and the description. A code
    // not in the list, or no current row, clears the label.
    p.status->setText(i >= 0 ? QString(17, QLatin1Char(' ')) + p.lista.codigo(i) + QStringLiteral("  ") +
                                   p.lista.descricao(i)
                             : QString());
}

// Rows the suite never related get their own revenue code; at opening, dotted
// codes are cut to the first eight digits the SAGRES codes have.
void TFM9::preencherVazios(bool corrigirPontos) {
    Pagina_& p = pagina(Pagina::Orcamentaria);
    for (int linha = 0; linha < m_recdis.rowCount(); ++linha) {
        // Only null codes are replaced by CODRE; blank codes are handled by BitClassificarClick
        // instead.
        if (m_recdis.value(linha, QStringLiteral("BALCO_TCE")).isNull())
            p.modelo->setValue(linha, QStringLiteral("BALCO_TCE"),
                               m_recdis.value(linha, QStringLiteral("CODRE")));
        if (!corrigirPontos)
            continue;
        const QString codigo = m_recdis.text(linha, QStringLiteral("BALCO_TCE"));
        if (codigo.contains(QLatin1Char('.'))) {
            // For example, "1.1.1.2.02.00.00" keeps its digits "1112020000" and is cut to
            // "11120200".
            p.modelo->setValue(linha, QStringLiteral("BALCO_TCE"), enc::OnlyDigits(codigo).left(8));
            lblCorrigido->show();
        }
    }
}

void TFM9::abrir() {
    const QString excReceita = exclusaoReceita();
    const QString excDespesa = exclusaoDespesa();

    try {
        // A failure to fill the entity list is reported but does not stop the page from loading.
        fillEntitySelector(cboEnt);
    } catch (const fb::DatabaseError& e) {
        showMessage(QStringLiteral("Erro"), e.message(), MessageIcon::Error);
    }

    switch (m_visivel) {
    case Pagina::Orcamentaria: {
        setWindowTitle(QStringLiteral("Relacionamento da Receita Orçamentária"));
        Pagina_& p = pagina(Pagina::Orcamentaria);
        // The list is loaded before the query so that the painter and status line can judge codes
        // at once; a missing file leaves it closed, and then only blank codes show as invalid.
        p.lista.carregar();
        if (!consultar(p, kReceitaOrcamentaria + QStringLiteral(" order by RECDIS.BALCO")))
            return;
        // After a successful query, the budget rows are filled and corrected, saved, and queried
        // again, so the window opens on the stored rows with those changes already written.
        preencherVazios(true);
        irParaPrimeira(p);
        btnOKClick();
        consultar(p, kReceitaOrcamentaria + QStringLiteral(" order by RECDIS.BALCO"));
        break;
    }
    case Pagina::Receita: {
        setWindowTitle(QStringLiteral("Relacionamento da Receita Extra Orçamentária"));
        Pagina_& p = pagina(Pagina::Receita);
        p.lista.carregar();
        const QString sql = kReceitaExtra + excReceita + QStringLiteral(" order by RECDIS.BALCO");
        if (!consultar(p, sql))
            return;
        // Extra revenue is queried again and saved only when the count finds rows with no TCE
        // code.
        if (contar(kContaReceitaExtra + excReceita + QStringLiteral(" AND RECDIS.BALCO_TCE IS NULL")) > 0) {
            consultar(p, sql);
            btnOKClick();
        }
        break;
    }
    case Pagina::Despesa: {
        setWindowTitle(QStringLiteral("Relacionamento da Despesa Extra Orçamentária"));
        Pagina_& p = pagina(Pagina::Despesa);
        p.lista.carregar();
        // Ordered by unit code, while the revenue pages open ordered by BALCO.
        const QString sql = kDespesaExtra + excDespesa + QStringLiteral("ORDER BY DESDIS.CODLO");
        if (!consultar(p, sql))
            return;
        if (contar(QStringLiteral("SELECT COUNT(*)  AS TOT FROM DESDIS INNER JOIN TABUNIDADE ON "
                                  "TABUNIDADE.CODLO=DESDIS.CODLO WHERE  DESDIS.EXTRA='S' ") +
                   excDespesa + QStringLiteral(" AND DESDIS.BALCO_TCE IS NULL")) > 0) {
            consultar(p, sql);
            btnOKClick();
        }
        break;
    }
    }
}

void TFM9::BitAplicarClick() {
    const QString excReceita = exclusaoReceita();
    const QString excDespesa = exclusaoDespesa();
    // Empty combo text means no entity is chosen.
    if (cboEnt->currentText().left(2).isEmpty()) {
        showMessage(QStringLiteral("ATENÇÃO"), QStringLiteral("Selecione uma Entidade ..."),
                    MessageIcon::Information);
        cboEnt->setFocus();
        return;
    }
    // The entity number the entry was made from, so that numbers of three
    // digits select their own entity too.
    const int empresa = cboEnt->currentData().toInt();
    QString filtroReceita, filtroDespesa;
    // Entity 0, or item data that is not a number, adds no filter, so all entities are listed. The
    // number is padded to two digits: 5 becomes "05", and 123 stays "123".
    if (empresa > 0) {
        const QString numero = QStringLiteral("%1").arg(empresa, 2, 10, QLatin1Char('0'));
        filtroReceita = QStringLiteral(" AND RECDIS.EMPRESA =") + numero + QLatin1Char(' ');
        filtroDespesa = QStringLiteral(" AND DESDIS.EMPRESA =") + numero + QLatin1Char(' ');
    }

    switch (m_visivel) {
    case Pagina::Orcamentaria: {
        Pagina_& p = pagina(Pagina::Orcamentaria);
        // Budget revenue is ordered by CODRE here, instead of the BALCO order used on opening, and
        // the fill skips the dotted-code correction.
        const QString sql = kReceitaOrcamentaria + filtroReceita + QStringLiteral(" order by RECDIS.CODRE");
        if (!consultar(p, sql))
            return;
        preencherVazios(false);
        irParaPrimeira(p);
        btnOKClick();
        consultar(p, sql);
        break;
    }
    case Pagina::Receita: {
        Pagina_& p = pagina(Pagina::Receita);
        // The extra pages are filtered without an ORDER BY, so the database decides their row
        // order.
        const QString sql = kReceitaExtra + excReceita + filtroReceita;
        if (!consultar(p, sql))
            return;
        if (contar(kContaReceitaExtra + excReceita + filtroReceita +
                   QStringLiteral(" AND RECDIS.BALCO_TCE IS NULL")) > 0) {
            consultar(p, sql);
            btnOKClick();
        }
        break;
    }
    case Pagina::Despesa: {
        Pagina_& p = pagina(Pagina::Despesa);
        const QString sql = kDespesaExtra + excDespesa + filtroDespesa;
        if (!consultar(p, sql))
            return;
        if (contar(QStringLiteral("SELECT COUNT(*)  AS TOT FROM DESDIS INNER JOIN TABUNIDADE ON "
                                  "TABUNIDADE.CODLO=DESDIS.CODLO WHERE DESDIS.EXTRA='S' ") +
                   excDespesa + filtroDespesa + QStringLiteral("AND DESDIS.BALCO_TCE IS NULL")) > 0) {
            consultar(p, sql);
            btnOKClick();
        }
        break;
    }
    }
}

void TFM9::BitClassificarClick() {
    // Automatic classification applies only to the budget page.
    if (m_visivel != Pagina::Orcamentaria)
        return;
    Pagina_& p = pagina(Pagina::Orcamentaria);
    // Needs the list's file. A closed list is loaded now, and a failed load stops without changes.
    if (!ListaSagres::existe(p.lista.arquivo()))
        return;
    if (!p.lista.aberta() && !p.lista.carregar())
        return;
    // Posting first makes a code still being typed count as filled, so it is not replaced below.
    p.grade->post();
    for (int linha = 0; linha < m_recdis.rowCount(); ++linha) {
        if (!m_recdis.text(linha, QStringLiteral("BALCO_TCE")).trimmed().isEmpty())
            continue;
        // The prefix is the first ten characters of CODRE without dots: "1112.02.00.00" gives
        // "1112.02.00", then "11120200", and the first list code starting with it is used. Rows
        // without a match stay blank, and nothing is saved here.
        const QString prefixo =
            m_recdis.text(linha, QStringLiteral("CODRE")).left(10).remove(QLatin1Char('.'));
        const int i = p.lista.primeiroComPrefixo(prefixo);
        if (i >= 0)
            p.modelo->setValue(linha, QStringLiteral("BALCO_TCE"), p.lista.codigo(i));
    }
    irParaPrimeira(p);
}

void TFM9::marcarTodos(bool marcar) {
    Pagina_& p = atual();
    // Posting first keeps an open editor from writing its old value after the flags change.
    p.grade->post();
    // EXP_TCE becomes "S" or "N" on every loaded row of the current page.
    const QString valor = marcar ? QStringLiteral("S") : QStringLiteral("N");
    irParaPrimeira(p);
    for (int linha = 0; linha < p.tabela->rowCount(); ++linha)
        p.modelo->setValue(linha, QStringLiteral("EXP_TCE"), valor);
    // Row by row to the end: the buttons leave the last row current.
    irParaLinha(p, p.tabela->rowCount() - 1);
}

// The menu path also returns to the first row and saves at once, while the buttons leave the
// changes unsaved.
void TFM9::marcarTodosMenu(bool marcar) {
    marcarTodos(marcar);
    irParaPrimeira(atual());
    btnOKClick();
}

bool TFM9::btnOKClick() {
    // The result of SalvarAlteracoes is returned, though the calls in abrir ignore it. The
    // viewport repaint refreshes the invalid-code colours after the write.
    Pagina_& p = atual();
    p.grade->post();
    const bool ok = SalvarAlteracoes(*p.tabela);
    p.grade->viewport()->update();
    return ok;
}

void TFM9::relacionar() {
    Pagina_& p = atual();
    if (p.tabela->rowCount() == 0)
        return; // nothing to relate
    // Without a current cell, the first row is related.
    int linha = p.grade->currentIndex().row();
    if (linha < 0)
        linha = 0;

    TFLista lista(this);
    lista.setTitulo(p.tituloLista);
    lista.setDominio(p.dominio);
    lista.setStatus(p.tabela->text(linha, p.campoCodigo) + QStringLiteral(" - ") +
                    p.tabela->text(linha, p.campoNome));
    if (p.id == Pagina::Orcamentaria)
        lista.setCodigo(p.tabela->text(linha, QStringLiteral("CODRE")).left(4));
    if (ShowModalDimmed(&lista) != mrOk)
        return;
    // The lookup may just have written the list's file.
    if (ListaSagres::existe(p.lista.arquivo()))
        p.lista.carregar();
    // An empty lookup list leaves the code unchanged even after OK; a picked code is not saved
    // here, only on Salvar.
    if (!lista.isEmpty())
        p.modelo->setValue(linha, QStringLiteral("BALCO_TCE"), lista.codigoAtual());
    // Refreshes the status line so it shows the description of the newly picked code.
    atualizarStatus(p);
}
