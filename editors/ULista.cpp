/*
 * Supplies the SAGRES code lists (CODIGO, DESCRICAO) that the relationship editors use, in three
 * parts. ListaSagres loads a list file from the auxiliary-table folder and keeps row numbers
 * sorted by code for exact and prefix lookups. GradeTCE is a table view that posts any open cell
 * editor and signals on F2 instead of editing. TFLista is a lookup dialog. On each search it
 * reloads its domain's file, or builds and saves the built-in table when the file is missing. It
 * then filters rows by code prefix or description into a read-only grid, and the caller reads the
 * current row after OK.
 */
#include "editors/ULista.h"

#include "app/CachedTableModel.h"
#include "app/WindowStyle.h"
#include "db/DataModule.h"
#include "db/Messages.h"
#include "db/Settings.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Row colours alternate by position in the filtered grid. The selection colour is set for both the
// active and inactive palettes in the constructor.
const QColor kLinhaImpar(0xDA, 0xDA, 0xC5);
const QColor kLinhaPar(0xF9, 0xF9, 0xF7);
const QColor kSelecionada(0xFF, 0xB6, 0x6C);

// One built-in list row; both strings are UTF-16 literals, turned into QString with fromUtf16 when
// a table is built.
struct Entrada {
    const char16_t* codigo;
    const char16_t* descricao;
};

// Funding sources (vínculos de aplicação).
const Entrada kFontes[] = {
    {u"00", u"Recursos Ordinários"},
    {u"01", u"Receita de Impostos e de Transferência de Impostos - Educação"},
    {u"02", u"Receita de Impostos e de Transferência de Impostos - Saúde"},
    {u"03", u"Contribuição para o RPPS (patronal, servidores e comp. financeira)"},
    {u"04", u"Contribuição ao Programa Ensino Fundamental"},
    {u"12", u"Serviços de Saúde"},
    {u"13", u"Serviços Educacionais"},
    {u"14", u"Transferência de Recursos do SUS"},
    {u"15", u"Transferência de Recursos do FNDE"},
    {u"16", u"Recursos da CIDE"},
    {u"17", u"Contribuição para o custeio dos serviços de iluminação pública - COSIP"},
    {u"18", u"Transferência do FUNDEB (magistério)"},
    {u"19", u"Transferência do FUNDEB (outras)"},
    {u"22", u"Transferência de Convênios - Educação"},
    {u"23", u"Transferência de Convênios - Saúde"},
    {u"24", u"Transferência de Convênios - Outros"},
    {u"29", u"Transferência de Recursos do FNAS"},
    {u"41", u"Serviços Hospitalares"},
    {u"90", u"Operações de Crédito Interna"},
    {u"91", u"Operações de Crédito Externa"},
    {u"92", u"Alienação de Bens"},
    {u"93", u"Outras Receitas não-primárias"},
    {u"94", u"Remuneração de depósitos bancários"},
};

// Extra-budget revenue items.
const Entrada kReceitasExtra[] = {
    {u"10000010", u"Consignações \u2013 INSS"},
    {u"10000011", u"Consignações \u2013 Previdência Própria"},
    {u"10000012", u"Consignações \u2013 ISS"},
    {u"10000013", u"Consignações \u2013 IR"},
    {u"10000014", u"Consignações \u2013 Outras"},
    {u"10000015", u"Débitos de Tesouraria"},
    {u"10000016", u"Depósitos"},
    {u"10000017", u"Outras Operações"},
    {u"10000018", u"Consignações Previdenciárias - Fundeb Magistério"},
    {u"10000019", u"Consignações Previdenciárias - Fundeb Outras Despesas"},
    {u"10000020", u"Consignações Previdenciárias \u2013 Saúde"},
    {u"10000021", u"Consignações Previdenciárias - MDE"},
    {u"10000022", u"Consignações Pensões Alimentícias"},
    {u"10000023", u"Consignações Empréstimos"},
    {u"10000024", u"Consignações Plano de Saúde"},
    {u"10000025", u"Salário-Família"},
    {u"10000026", u"Salário-Maternidade"},
    {u"10000027", u"Cauções"},
    {u"10000028", u"Fianças"},
    {u"10000029", u"Estorno de Pagamento do exercício corrente"},
};

// Extra-budget expense items.
const Entrada kDespesasExtra[] = {
    {u"20000010", u"Restos a Pagar"},
    {u"20000011", u"Serviços da Dívida"},
    {u"20000012", u"Débitos de Tesouraria"},
    {u"20000013", u"Consignações \u2013 INSS"},
    {u"20000014", u"Consignações \u2013 Previdência Própria"},
    {u"20000015", u"Consignações - ISS"},
    {u"20000016", u"Consignações \u2013 IR"},
    {u"20000017", u"Consignações \u2013 Outras"},
    {u"20000018", u"Depósitos"},
    {u"20000019", u"Outras Operações"},
    {u"20000020", u"Consignações Previdenciárias - Fundeb Magistério"},
    {u"20000021", u"Consignações Previdenciárias - Fundeb Outras Despesas"},
    {u"20000022", u"Consignações Previdenciárias \u2013 Saúde"},
    {u"20000023", u"Consignações Previdenciárias - MDE"},
    {u"20000024", u"Consignações Pensões Alimentícias"},
    {u"20000025", u"Consignações Empréstimos"},
    {u"20000026", u"Consignações Plano de Saúde"},
    {u"20000027", u"Salário-Família"},
    {u"20000028", u"Salário-Maternidade"},
    {u"20000029", u"Cauções"},
    {u"20000030", u"Fianças"},
};

// Both fields are fixed-width text of 256. The schema is used for built-in and empty lists, so
// filtrar can read CODIGO and DESCRICAO by name even when nothing was loaded.
DataPacket::Schema esquema() {
    return {DataPacket::Field::fixedText(QStringLiteral("CODIGO"), 256),
            DataPacket::Field::fixedText(QStringLiteral("DESCRICAO"), 256)};
}

// Fixed-character values may come padded from other writers of these files.
QString campo(const DataPacket& p, int linha, const QString& nome) {
    // Every read in this file goes through here, so lookups, sorting and filters compare codes
    // without padding.
    return p.value(linha, nome).trimmed();
}

// The most entries a domain's list may hold before insertions are refused.
int limite(const QString& dominio) {
    // Only domains "01", "03" and "08" are capped; any other domain gets -1, which inserir treats
    // as no limit. Because inserir compares with the rows already present, a cap of 23 still
    // accepts a row while 23 rows exist, and the first refusal comes at 24.
    if (dominio == u"01")
        return 23;
    if (dominio == u"03")
        return 21;
    if (dominio == u"08")
        return 20;
    return -1;
}

QString mensagemArquivoAuxiliar(const QString& inicio, const QString& fim) {
    // Joins the two lines around the folder name with carriage returns; the double "\r" leaves a
    // blank line on each side.
    return inicio + QStringLiteral("\r\rArquivos Auxiliares (Tabdef)\r\r") + fim;
}

} // namespace

// ---------------------------------------------------------------- ListaSagres

QString ListaSagres::caminho(const QString& arquivo) {
    // Concatenates the resolved "TD" folder and the file name as they are, with no separator
    // added. A folder that cannot be resolved gives an empty path, which existe and the save in
    // TFLista::carregar both check.
    try {
        return settings::ResolvePath(QStringLiteral("TD")) + arquivo;
    } catch (const settings::PathError&) {
        return {};
    }
}

// Requires a non-empty path that names an existing regular file, so a directory of the same name
// counts as missing.
bool ListaSagres::existe(const QString& arquivo) {
    const QString path = caminho(arquivo);
    return !path.isEmpty() && QFileInfo(path).isFile();
}

bool ListaSagres::carregar() {
    // Closing first means any failure below leaves the list closed and empty rather than holding
    // the previous file's rows.
    fechar();
    if (!existe(m_arquivo))
        return false;
    try {
        // A load error is shown to the user here and the list stays closed; the caller only sees
        // false.
        m_dados = DataPacket::load(caminho(m_arquivo));
    } catch (const DataPacketError& e) {
        showMessage(QStringLiteral("Erro"), e.message(), MessageIcon::Error);
        return false;
    }
    // m_ordem holds row numbers of m_dados sorted by trimmed code. The stable sort keeps duplicate
    // codes in file order, so the lookups below land on the first duplicate.
    m_ordem.clear();
    for (int i = 0; i < m_dados.rowCount(); ++i)
        m_ordem.append(i);
    std::stable_sort(m_ordem.begin(), m_ordem.end(), [this](int a, int b) { return codigo(a) < codigo(b); });
    m_aberta = true;
    return true;
}

void ListaSagres::fechar() {
    m_dados = DataPacket();
    m_ordem.clear();
    m_aberta = false;
}

int ListaSagres::localizar(const QString& codigo) const {
    if (!m_aberta)
        return -1;
    // Binary search over the sorted row numbers. The result is a row of m_dados, usable with
    // codigo and descricao, not a position in the sorted order. With codes "10000010" and
    // "10000012", searching "10000011" stops at "10000012", which differs, so the result is -1.
    const auto it = std::lower_bound(m_ordem.begin(), m_ordem.end(), codigo,
                                     [this](int i, const QString& c) { return this->codigo(i) < c; });
    return it != m_ordem.end() && this->codigo(*it) == codigo ? *it : -1;
}

int ListaSagres::primeiroComPrefixo(const QString& prefixo) const {
    if (!m_aberta)
        return -1;
    // Every code that starts with the prefix sorts at or after it, and those codes form one run,
    // so the first code not below the prefix is the only candidate. With "1000" and codes "0999"
    // and "10000010", the search lands on "10000010" and matches. An empty prefix matches the
    // first code of a non-empty list.
    const auto it = std::lower_bound(m_ordem.begin(), m_ordem.end(), prefixo,
                                     [this](int i, const QString& c) { return codigo(i) < c; });
    return it != m_ordem.end() && codigo(*it).startsWith(prefixo) ? *it : -1;
}

QString ListaSagres::codigo(int i) const {
    return campo(m_dados, i, QStringLiteral("CODIGO"));
}

QString ListaSagres::descricao(int i) const {
    return campo(m_dados, i, QStringLiteral("DESCRICAO"));
}

// ---------------------------------------------------------------- GradeTCE

void GradeTCE::post() {
    CachedTableModel::postEdit(this);
}

void GradeTCE::cancel() {
    const QModelIndex current = currentIndex();
    // Does nothing unless a cell editor is open on a valid current cell; RevertModelCache discards
    // the typed text instead of committing it.
    if (state() != QAbstractItemView::EditingState || !current.isValid())
        return;
    if (QWidget* editor = indexWidget(current))
        closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
}

void GradeTCE::keyPressEvent(QKeyEvent* event) {
    // F2 is taken here before QTableView sees it, because the base view would otherwise open a
    // cell editor on it. Posting first puts the row's pending edit in the model before any
    // listener of f2Pressed acts on the row.
    if (event->key() == Qt::Key_F2) {
        post();
        emit f2Pressed();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void GradeTCE::keyReleaseEvent(QKeyEvent* event) {
    // Emitted after the base handling, so listeners see the view's updated current cell.
    QTableView::keyReleaseEvent(event);
    emit keyReleased();
}

// ---------------------------------------------------------------- TFLista

TFLista::TFLista(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), pNome(new QLabel(this)),
      lblStatus(new QLabel(this)), edCodigo(new QLineEdit(this)), edPesquisa(new QLineEdit(this)),
      BitPesquisar(new QPushButton(QStringLiteral("Pesquisa"), this)), DBGrid1(new QTableView(this)),
      btnOK(new QPushButton(QStringLiteral("&OK"), this)),
      btncancelar(new QPushButton(QStringLiteral("&Voltar"), this)), spHelp(new QToolButton(this)),
      m_modelo(new QStandardItemModel(0, 2, this)) {
    // m_modelo starts with no rows and two columns, code then description, and only filtrar fills
    // it.
    setObjectName(QStringLiteral("FLista"));
    setWindowTitle(QStringLiteral("LISTA"));
    pNome->setObjectName(QStringLiteral("pNome"));
    styleTitlePanel(pNome);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setStyleSheet(QStringLiteral("QLabel { color: #1f3f7a; font-weight: bold; }"));
    edCodigo->setObjectName(QStringLiteral("edCodigo"));
    edPesquisa->setObjectName(QStringLiteral("edPesquisa"));
    BitPesquisar->setObjectName(QStringLiteral("BitPesquisar"));
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btncancelar->setObjectName(QStringLiteral("btncancelar"));
    spHelp->setObjectName(QStringLiteral("spHelp"));
    spHelp->setText(QStringLiteral("?"));

    // Enter belongs to the search fields and to the grid, never to a default button.
    for (QPushButton* b : {BitPesquisar, btnOK, btncancelar}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    // The grid never edits and selects single whole rows; its current row is what atual and
    // codigoAtual report.
    m_modelo->setHorizontalHeaderLabels({QStringLiteral(" Código"), QStringLiteral(" Descrição")});
    DBGrid1->setModel(m_modelo);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->verticalHeader()->hide();
    // Row height follows the grid font plus 6 pixels, so rows stay readable if the font changes.
    DBGrid1->verticalHeader()->setDefaultSectionSize(QFontMetrics(DBGrid1->font()).height() + 6);
    DBGrid1->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    DBGrid1->setColumnWidth(0, 72);
    DBGrid1->setColumnWidth(1, 433);
    // Highlight colours are also set for the inactive group, so the chosen row keeps its colour
    // while focus is in the search fields.
    QPalette pal = DBGrid1->palette();
    pal.setColor(QPalette::Highlight, kSelecionada);
    pal.setColor(QPalette::HighlightedText, Qt::black);
    pal.setColor(QPalette::Inactive, QPalette::Highlight, kSelecionada);
    pal.setColor(QPalette::Inactive, QPalette::HighlightedText, Qt::black);
    DBGrid1->setPalette(pal);
    // Both filters feed eventFilter: Down in the description field, and Enter in the grid.
    DBGrid1->installEventFilter(this);
    edPesquisa->installEventFilter(this);

    // Enter in either search field and the Pesquisa button all run a full reload and then the
    // filter.
    connect(edCodigo, &QLineEdit::returnPressed, this, &TFLista::Pesquisa);
    connect(edPesquisa, &QLineEdit::returnPressed, this, &TFLista::Pesquisa);
    connect(BitPesquisar, &QPushButton::clicked, this, &TFLista::Pesquisa);
    // A double-click goes through btnOK, so OK has a single path to accept.
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] { btnOK->click(); });
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btncancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(spHelp, &QToolButton::clicked, this, &TFLista::spHelpClick);

    auto* campos = new QHBoxLayout;
    auto* lblCodigo = new QLabel(QStringLiteral("Código:"), this);
    lblCodigo->setBuddy(edCodigo);
    auto* lblPesquisa = new QLabel(QStringLiteral("Descrição:"), this);
    lblPesquisa->setBuddy(edPesquisa);
    edCodigo->setMaximumWidth(120);
    campos->addWidget(lblCodigo);
    campos->addWidget(edCodigo);
    campos->addWidget(lblPesquisa);
    campos->addWidget(edPesquisa, 1);
    campos->addWidget(BitPesquisar);

    auto* botoes = new QHBoxLayout;
    botoes->addWidget(spHelp);
    botoes->addStretch();
    botoes->addWidget(btnOK);
    botoes->addWidget(btncancelar);

    auto* corpo = new QVBoxLayout;
    corpo->setContentsMargins(8, 6, 8, 8);
    corpo->addWidget(lblStatus);
    corpo->addLayout(campos);
    corpo->addWidget(DBGrid1, 1);
    corpo->addLayout(botoes);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pNome);
    layout->addLayout(corpo);
    resize(560, 460);
}

void TFLista::setTitulo(const QString& texto) {
    pNome->setText(texto);
}

void TFLista::setDominio(const QString& dominio) {
    m_dominio = dominio;
}

void TFLista::setStatus(const QString& texto) {
    lblStatus->setText(texto);
}

// Only fills the code field; the filter applies it at the next Pesquisa, which the first show
// runs.
void TFLista::setCodigo(const QString& prefixo) {
    edCodigo->setText(prefixo);
}

// Maps a domain to its list file in the "TD" folder. "11" has a file but no built-in table, so
// when that file is missing, carregar shows the download notice instead of creating one.
QString TFLista::arquivoDoDominio(const QString& dominio) {
    if (dominio == u"01")
        return QStringLiteral("TCEPB_FONTE_RECURSO_2010.XML");
    if (dominio == u"09")
        return QStringLiteral("TCEPB_RECEITAEXT_2010.XML");
    if (dominio == u"10")
        return QStringLiteral("TCEPB_DESPESAEXT_2010.XML");
    if (dominio == u"11")
        return QStringLiteral("TCEPB_RECEITAORC_2010.XML");
    return {};
}

DataPacket TFLista::tabelaInterna(const QString& dominio) {
    // The generic lambda takes any of the built-in arrays by reference, so the range-for knows
    // each array's length.
    const auto montar = [](const auto& tabela) {
        DataPacket p(esquema());
        for (const Entrada& e : tabela)
            p.appendRow({QString::fromUtf16(e.codigo), QString::fromUtf16(e.descricao)});
        return p;
    };
    if (dominio == u"01")
        return montar(kFontes);
    if (dominio == u"09")
        return montar(kReceitasExtra);
    if (dominio == u"10")
        return montar(kDespesasExtra);
    // An empty packet with no fields marks a domain without a built-in table; carregar checks
    // fields(), not rowCount().
    return DataPacket();
}

void TFLista::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only shows caused by the program run a search. A show from the window system, such as a
    // restore after minimising, keeps the current filter and rows.
    if (!event->spontaneous())
        Pesquisa();
}

bool TFLista::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Returning true consumes the key, so the line edit does not also handle Down and the grid
        // does not also move on Enter.
        if (watched == edPesquisa && key == Qt::Key_Down) {
            DBGrid1->setFocus();
            return true;
        }
        if (watched == DBGrid1 && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            btnOK->click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFLista::Pesquisa() {
    // Reloads before every filter, so a changed filter field and a replaced file are both picked
    // up.
    carregar();
    filtrar();
}

void TFLista::carregar() {
    // Starts from an empty list with the standard schema, so any early return leaves nothing to
    // show and filtrar clears the grid.
    m_carregada = false;
    m_dados = DataPacket(esquema());
    const QString arquivo = arquivoDoDominio(m_dominio);
    // An unknown domain returns silently with an empty list.
    if (arquivo.isEmpty())
        return;
    // The file is read again on every search: it may have been replaced meanwhile.
    if (ListaSagres::existe(arquivo)) {
        try {
            // A load error leaves the empty list in place; the built-in table is not used when the
            // file exists but cannot be read.
            m_dados = DataPacket::load(ListaSagres::caminho(arquivo));
            m_carregada = true;
        } catch (const DataPacketError& e) {
            showMessage(QStringLiteral("Erro"), e.message(), MessageIcon::Error);
        }
        return;
    }
    const DataPacket interna = tabelaInterna(m_dominio);
    // A domain with a file but no built-in table, such as "11", stops here with the download
    // notice.
    if (interna.fields().isEmpty()) {
        showMessage(
            QStringLiteral("ATENÇÃO"),
            mensagemArquivoAuxiliar(QStringLiteral("Arquivo XML não encontrado, faça o Download do Módulo:"),
                                    QStringLiteral("Instale a Atualização ")),
            MessageIcon::Information);
        return;
    }
    // Rows go through inserir, so the domain's cap applies; the 23 built-in rows of "01" all fit,
    // since refusal starts only at 24 existing rows.
    for (int i = 0; i < interna.rowCount(); ++i)
        inserir(interna.value(i, 0), interna.value(i, 1));
    // Set before saving, so the list serves this search even if the save below fails.
    m_carregada = true;
    // Saved so that the editors find the list next time, even before the
    // auxiliary tables are installed; a fresh installation may still lack the folder.
    const QString path = ListaSagres::caminho(arquivo);
    try {
        // An empty path is raised as the same error type, so it is reported through the single
        // catch below.
        if (path.isEmpty())
            throw DataPacketError(QStringLiteral("Pasta das tabelas auxiliares não encontrada."));
        // Creates any missing folders on the path before the save.
        QDir().mkpath(QFileInfo(path).absolutePath());
        m_dados.save(path);
    } catch (const DataPacketError& e) {
        showMessage(QStringLiteral("Erro"), e.message(), MessageIcon::Error);
    }
}

bool TFLista::inserir(const QString& codigo, const QString& descricao) {
    // A negative limit means the domain is uncapped.
    const int max = limite(m_dominio);
    if (max >= 0 && m_dados.rowCount() > max)
        return false;
    m_dados.appendRow({codigo, descricao});
    return true;
}

bool TFLista::excluir(int) {
    return false;
}

void TFLista::filtrar() {
    // A non-empty code takes priority: rows are matched by code prefix only and the description is
    // ignored. For example, code "1000" with description "INSS" shows every code starting with
    // "1000". With both fields empty, every row is shown. The code prefix match is case-sensitive.
    const QString codigo = edCodigo->text();
    // Typed text is matched as written, not as a pattern; case is ignored
    // on both sides, accented letters included.
    const QString descricao = edPesquisa->text().toUpper();
    // Clearing first means a failed load shows an empty grid, not the previous results.
    m_modelo->removeRows(0, m_modelo->rowCount());
    int n = 0;
    for (int i = 0; i < m_dados.rowCount(); ++i) {
        const QString c = campo(m_dados, i, QStringLiteral("CODIGO"));
        const QString d = campo(m_dados, i, QStringLiteral("DESCRICAO"));
        if (!codigo.isEmpty()) {
            if (!c.startsWith(codigo))
                continue;
        } else if (!descricao.isEmpty() && !d.toUpper().contains(descricao)) {
            continue;
        }
        auto* itemCodigo = new QStandardItem(c);
        auto* itemDescricao = new QStandardItem(d);
        const QColor fundo = n % 2 == 0 ? kLinhaImpar : kLinhaPar; // records counted from one
        for (QStandardItem* item : {itemCodigo, itemDescricao}) {
            item->setBackground(fundo);
            item->setForeground(Qt::black);
            item->setEditable(false);
        }
        m_modelo->appendRow({itemCodigo, itemDescricao});
        ++n;
    }
    // The first match is made current, so OK without navigating picks it. With no match there is
    // no current row, and atual returns -1.
    if (n > 0)
        DBGrid1->setCurrentIndex(m_modelo->index(0, 0));
}

int TFLista::count() const {
    return m_modelo->rowCount();
}

int TFLista::atual() const {
    const int row = DBGrid1->currentIndex().row();
    // An invalid current index (row -1) falls back to the first row when rows exist, and to -1
    // otherwise.
    return row >= 0 && row < count() ? row : (count() > 0 ? 0 : -1);
}

QString TFLista::codigo(int linha) const {
    // Out-of-range rows, including -1, give an empty string without touching the model.
    return linha >= 0 && linha < count() ? m_modelo->item(linha, 0)->text() : QString();
}

QString TFLista::descricao(int linha) const {
    return linha >= 0 && linha < count() ? m_modelo->item(linha, 1)->text() : QString();
}

QString TFLista::codigoAtual() const {
    return codigo(atual());
}

QString TFLista::descricaoAtual() const {
    return descricao(atual());
}

void TFLista::spHelpClick() {
    // Tells the user to download the module and install the application that supplies the
    // auxiliary tables.
    showMessage(QStringLiteral("ATENÇÃO"),
                mensagemArquivoAuxiliar(QStringLiteral("Atulize o Arquivo XML, faça o Download do Módulo:"),
                                        QStringLiteral("Instale o Aplicativo ")),
                MessageIcon::Information);
}
