/*
 * A supplier search dialog. The user picks a field (code, company name or trade name) and, for
 * names, whether the text must start the value or only appear in it. pesquisar then builds a WHERE
 * clause with condition, reruns the SELECT on DESFOR through m_query and reloads the grid model.
 * The navigation buttons, the grid's current row and the model's reset all feed updateStatus,
 * which shows the current record and the count. OK, a double click, or Return in the grid accepts
 * the dialog, and the caller then reads selected(). The radio button ids double as the Opcao and
 * Filtro values, so their order must match the enums.
 */
#include "procurement/PesqFornecedor.h"

#include "app/CachedTableModel.h"
#include "db/DataModule.h"
#include "procurement/RegisterSupport.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

using namespace procurement;

namespace {

// The cached table's fields. Their names must match the column aliases of the SELECT in pesquisar
// (CODIGO, NOME, DOCUMENTO, CIDADE).
QList<CachedTable::Field> supplierFields() {
    using T = CachedTable::Type;
    return {CachedTable::Field(QStringLiteral("CODIGO"), T::Integer),
            CachedTable::Field(QStringLiteral("NOME"), T::Text, 50),
            CachedTable::Field(QStringLiteral("DOCUMENTO"), T::Text, 18),
            CachedTable::Field(QStringLiteral("CIDADE"), T::Text, 30)};
}

// Upper case of the letters a to z only, as the names are compared.
QString asciiUpper(const QString& text) {
    // Accented and other non-ASCII letters are left as typed, so "são" becomes "SãO". The result
    // goes into a LIKE pattern that is compared with UPPER() of the column.
    QString out = text;
    for (QChar& c : out)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 'a' + 'A');
    return out;
}

} // namespace

TFrmPesqFornecedor::TFrmPesqFornecedor(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_query(std::make_unique<CachedTable>(QStringLiteral("DESFOR"), supplierFields())) {
    setObjectName(QStringLiteral("FrmPesqFornecedor"));
    setWindowTitle(QStringLiteral("Pesquisa Fornecedor"));

    RadioGroup1 = new QGroupBox(QStringLiteral("Opções de Pesquisa"), this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    m_opcoes = new QButtonGroup(this);
    auto* opcoes = new QVBoxLayout(RadioGroup1);
    const QList<std::pair<const char*, QString>> opcaoLines = {
        {"rbCodigo", QStringLiteral("&1- Código")},
        {"rbRazaoSocial", QStringLiteral("&2- Razão Social")},
        {"rbNomeFantasia", QStringLiteral("&3- Nome Fantasia")}};
    for (int i = 0; i < opcaoLines.size(); ++i) {
        auto* rb = new QRadioButton(opcaoLines[i].second, RadioGroup1);
        rb->setObjectName(QString::fromLatin1(opcaoLines[i].first));
        // Each button's id is its index in the list, so ids 0 to 2 equal PorCodigo, PorRazaoSocial
        // and PorNomeFantasia. That is why pesquisar can cast checkedId straight to Opcao.
        m_opcoes->addButton(rb, i);
        opcoes->addWidget(rb);
    }
    m_opcoes->button(PorCodigo)->setChecked(true);

    RadioGroup2 = new QGroupBox(QStringLiteral("Filtro"), this);
    RadioGroup2->setObjectName(QStringLiteral("RadioGroup2"));
    m_filtros = new QButtonGroup(this);
    auto* filtros = new QVBoxLayout(RadioGroup2);
    const QList<std::pair<const char*, QString>> filtroLines = {
        {"rbComecaCom", QStringLiteral("&4- Começa com")}, {"rbContem", QStringLiteral("&5- Contém")}};
    for (int i = 0; i < filtroLines.size(); ++i) {
        auto* rb = new QRadioButton(filtroLines[i].second, RadioGroup2);
        rb->setObjectName(QString::fromLatin1(filtroLines[i].first));
        // Ids 0 and 1 line up with ComecaCom and Contem in the same way.
        m_filtros->addButton(rb, i);
        filtros->addWidget(rb);
    }
    m_filtros->button(ComecaCom)->setChecked(true);
    RadioGroup2->setEnabled(false); // the search starts by code

    MaskEdit1 = new QLineEdit(this);
    MaskEdit1->setObjectName(QStringLiteral("MaskEdit1"));
    BitBtn3 = new QPushButton(QStringLiteral("&Pesquisar"), this);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // Grid columns in SELECT order, each tied to a query field by its name.
    m_model = new CachedTableModel(m_query.get(),
                                   {{QStringLiteral("CODIGO"), QStringLiteral("Código"), 6},
                                    {QStringLiteral("NOME"), QStringLiteral("Razão Social"), 34},
                                    {QStringLiteral("DOCUMENTO"), QStringLiteral("CPF/CNPJ"), 20},
                                    {QStringLiteral("CIDADE"), QStringLiteral("Cidade"), 20}},
                                   this);
    m_model->setPainter(stripedPainter());
    m_model->setUpView(DBGrid1);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->verticalHeader()->hide();
    // Fixed pixel widths for the four columns, set after setUpView.
    DBGrid1->setColumnWidth(0, 40);
    DBGrid1->setColumnWidth(1, 240);
    DBGrid1->setColumnWidth(2, 146);
    DBGrid1->setColumnWidth(3, 146);
    paintSelection(DBGrid1);
    // The filter lets eventFilter turn Return or Enter in the grid into accepting the dialog
    // before the table view handles the key itself.
    DBGrid1->installEventFilter(this);

    // Icon-only navigation buttons. autoDefault is off so that Return never triggers them.
    const auto glyph = [this](const char* name, QStyle::StandardPixmap icon, const QString& hint) {
        auto* b = new QPushButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setIcon(style()->standardIcon(icon));
        b->setToolTip(hint);
        b->setAutoDefault(false);
        return b;
    };
    BitBtn5 = glyph("BitBtn5", QStyle::SP_MediaSkipBackward, QStringLiteral("Primeiro"));
    BitBtn6 = glyph("BitBtn6", QStyle::SP_MediaSeekBackward, QStringLiteral("Anterior"));
    BitBtn7 = glyph("BitBtn7", QStyle::SP_MediaSeekForward, QStringLiteral("Próximo"));
    BitBtn8 = glyph("BitBtn8", QStyle::SP_MediaSkipForward, QStringLiteral("Último"));
    BitBtn1 = new QPushButton(QStringLiteral("&OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(QStringLiteral("&Cancela"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    // Enter belongs to the search text and the list, not to a default button.
    for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn3})
        b->setAutoDefault(false);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    m_panel = new QLabel(StatusBar1);
    m_panel->setObjectName(QStringLiteral("Panel0"));
    StatusBar1->addWidget(m_panel, 1);

    connect(m_opcoes, &QButtonGroup::idClicked, this, &TFrmPesqFornecedor::opcaoChanged);
    // Picking a filter only returns focus to the search text; the filter itself is read at the
    // next search.
    connect(m_filtros, &QButtonGroup::idClicked, this, [this](int) { MaskEdit1->setFocus(); });
    connect(MaskEdit1, &QLineEdit::returnPressed, this, &TFrmPesqFornecedor::pesquisar);
    connect(BitBtn3, &QPushButton::clicked, this, &TFrmPesqFornecedor::pesquisar);
    connect(DBGrid1, &QTableView::doubleClicked, this, &QDialog::accept);
    connect(BitBtn5, &QPushButton::clicked, this, [this] { move(0); });
    // With no current index, row() is -1, so Anterior asks for row -2 and Próximo for row 0; move
    // clamps both.
    connect(BitBtn6, &QPushButton::clicked, this, [this] { move(DBGrid1->currentIndex().row() - 1); });
    connect(BitBtn7, &QPushButton::clicked, this, [this] { move(DBGrid1->currentIndex().row() + 1); });
    connect(BitBtn8, &QPushButton::clicked, this, [this] { move(m_query->rowCount() - 1); });
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    // The status line follows both row moves and reloads, so its count matches the rows the grid
    // holds.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TFrmPesqFornecedor::updateStatus);
    connect(m_model, &QAbstractItemModel::modelReset, this, &TFrmPesqFornecedor::updateStatus);

    auto* options = new QHBoxLayout;
    options->addWidget(RadioGroup1);
    options->addWidget(RadioGroup2);
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(MaskEdit1, 1);
    searchRow->addWidget(BitBtn3);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {BitBtn5, BitBtn6, BitBtn7, BitBtn8})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(options);
    layout->addLayout(searchRow);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(buttons);
    layout->addWidget(StatusBar1);
    resize(640, 440);
    // Shows the status line before any search has run.
    updateStatus();
    MaskEdit1->setFocus();
}

TFrmPesqFornecedor::~TFrmPesqFornecedor() {
    // Closes the query before the unique_ptr destroys it.
    m_query->close();
}

// Blank or whitespace-only text gives an empty string, which makes pesquisar list every supplier.
// For the name options the text is upper-cased and gets a trailing %, plus a leading % for Contem:
// "abc" gives the pattern %ABC% with Contem and ABC% with ComecaCom. A code search uses the text
// as typed with no added wildcard and ignores the filter.
QString TFrmPesqFornecedor::condition(Opcao opcao, Filtro filtro, const QString& texto) {
    if (texto.trimmed().isEmpty())
        return {};
    const QString prefix = filtro == Contem ? QStringLiteral("%") : QString();
    // The typed text stays a literal, its quotes doubled.
    switch (opcao) {
    case PorCodigo:
        return QStringLiteral("WHERE CODIF LIKE ") + fb::quoted(texto);
    case PorRazaoSocial:
        return QStringLiteral("WHERE UPPER(NOME) LIKE ") + fb::quoted(prefix + asciiUpper(texto) + u'%');
    case PorNomeFantasia:
        return QStringLiteral("WHERE UPPER(NOM_FANT) LIKE ") + fb::quoted(prefix + asciiUpper(texto) + u'%');
    }
    // Reached only for an id outside the enum, such as the -1 that checkedId gives when nothing is
    // checked.
    return {};
}

void TFrmPesqFornecedor::pesquisar() {
    const QString where =
        condition(Opcao(m_opcoes->checkedId()), Filtro(m_filtros->checkedId()), MaskEdit1->text());
    // connection() is called inside the try, so a missing data module is reported like any other
    // database error.
    try {
        m_query->open(
            connection(),
            QStringLiteral("SELECT CODIF AS CODIGO, NOME AS NOME, DESFOR.INSMF AS DOCUMENTO, CEPCI AS "
                           "CIDADE FROM DESFOR  ") +
                where + QStringLiteral(" ") + QStringLiteral("ORDER BY NOME"));
    } catch (const fb::DatabaseError& e) {
        // On failure the query is closed and the message shown. The model is reloaded either way,
        // so the grid reflects whatever the query now holds.
        m_query->close();
        TranslateDatabaseError(e.message());
    }
    m_model->reload();
    // The first row becomes current so that Return or OK picks it straight away.
    if (m_query->rowCount() > 0)
        DBGrid1->setCurrentIndex(m_model->index(0, 0));
    updateStatus();
    DBGrid1->setFocus();
}

void TFrmPesqFornecedor::opcaoChanged(int id) {
    // The filter only applies to name searches, so it is enabled for ids 1 and 2 and disabled for
    // a code search.
    RadioGroup2->setEnabled(id != PorCodigo);
}

void TFrmPesqFornecedor::move(int row) {
    // An empty list has no row to move to. Otherwise the target is clamped: with 5 rows, a request
    // for row 5 lands on 4 and a request for -1 lands on 0.
    if (m_query->rowCount() == 0)
        return;
    row = qBound(0, row, m_query->rowCount() - 1);
    DBGrid1->setCurrentIndex(m_model->index(row, 0));
    updateStatus();
}

QString TFrmPesqFornecedor::statusText() const {
    const int count = m_query->rowCount();
    const QModelIndex index = DBGrid1->currentIndex();
    // Records are counted from one, and with rows but no current index the count reports 1, the
    // row selected() falls back to. For 12 rows with row 3 current the text is " Registro 4 de
    // 12"; with no rows it is " Registro 0 de 0".
    const int current = count == 0 ? 0 : (index.isValid() ? index.row() + 1 : 1);
    return QStringLiteral(" Registro ") + QString::number(current) + QStringLiteral(" de ") +
           QString::number(count);
}

void TFrmPesqFornecedor::updateStatus() {
    m_panel->setText(statusText());
}

std::optional<TFrmPesqFornecedor::Fornecedor> TFrmPesqFornecedor::selected() const {
    if (m_query->rowCount() == 0)
        return std::nullopt;
    const QModelIndex index = DBGrid1->currentIndex();
    // With no current index the first row is taken, matching the status line's "Registro 1".
    const int row = index.isValid() ? index.row() : 0;
    return Fornecedor{m_query->text(row, QStringLiteral("NOME")),
                      m_query->text(row, QStringLiteral("DOCUMENTO"))};
}

bool TFrmPesqFornecedor::eventFilter(QObject* watched, QEvent* event) {
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Only Return and Enter are consumed; every other key, and every other watched object,
        // goes to the base filter.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            accept();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
