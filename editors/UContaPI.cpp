/*
 * Holds what both account windows share: a CachedTable owned here, a CachedTableModel over it, and
 * a grid whose DT_INSERIR column edits through DateCellDelegate. The first show calls the
 * subclass's open, which calls reopen with its query. reopen reads the table and lets the subclass
 * run computeFields; refreshRows then asks accepts about each row, hides those it refuses and
 * records m_shown and m_position. Alterar Todas writes one date to every shown row, Salvar commits
 * the cell being edited and saves the cache, and leaving drops pending changes.
 */
#include "editors/UContaPI.h"

#include "app/DialogServices.h"
#include "app/EditSupport.h"
#include "db/DataModule.h"
#include "db/Messages.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

const QColor TfrmContaPI::kOddRow(0xDA, 0xDA, 0xC5);
const QColor TfrmContaPI::kEvenRow(0xF9, 0xF9, 0xF7);
const QColor TfrmContaPI::kNoDate(0xFF, 0x80, 0x80);
const QColor TfrmContaPI::kSelected(0xFF, 0xB6, 0x6C);

namespace {
// Digits sit in fixed places, so the text keeps its slashes even when no digit is typed; that is
// why blankDate counts only digits.
const QString kDateMask = QStringLiteral("99/99/9999;_");
const QString kDateField = QStringLiteral("DT_INSERIR");

bool blankDate(const QString& text) {
    for (QChar c : text)
        if (c.isDigit())
            return false;
    return true;
}
} // namespace

// Strict "dd/MM/yyyy": a day that does not exist, or a partly typed text, gives an invalid date.
QDate TfrmContaPI::parseDate(const QString& text) {
    return QDate::fromString(text.trimmed(), QStringLiteral("dd/MM/yyyy"));
}

QWidget* DateCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                        const QModelIndex&) const {
    auto* editor = new QLineEdit(parent);
    editor->setInputMask(kDateMask);
    return editor;
}

void DateCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        line->setText(index.data(Qt::EditRole).toString());
}

void DateCellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                    const QModelIndex& index) const {
    auto* line = qobject_cast<QLineEdit*>(editor);
    auto* cached = qobject_cast<CachedTableModel*>(model);
    if (!line || !cached)
        return;
    // The field comes from the model's column list at this column, so the delegate serves whatever
    // column it is set on.
    const QString field = cached->columns()[index.column()].field;
    // A text with no digit clears the cell to null, and the painter then shows that cell in
    // kNoDate.
    if (blankDate(line->text())) {
        cached->setValue(index.row(), field, QVariant());
        return;
    }
    // A text that is no date leaves the cell as it was.
    const QDate date = TfrmContaPI::parseDate(line->text());
    if (date.isValid())
        cached->setValue(index.row(), field, date);
}

TfrmContaPI::TfrmContaPI(QWidget* parent, const QString& caption, const QString& helpTopic,
                         std::unique_ptr<CachedTable> table, QList<CachedTableModel::Column> columns)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_table(std::move(table)),
      m_model(new CachedTableModel(m_table.get(), std::move(columns), this)), m_grid(new QTableView(this)),
      EvDateEdit1(new QLineEdit(this)), BitAlterar(new QPushButton(QStringLiteral("Alterar Todas"), this)),
      btnOK(new QPushButton(QStringLiteral("&Salvar"), this)),
      btncancelar(new QPushButton(QStringLiteral("&Voltar"), this)), spHelp(new QToolButton(this)),
      m_titleLayout(new QHBoxLayout), m_bottom(new QWidget(this)) {
    setWindowTitle(caption);
    // The next data access connects again.
    if (Tdm* dm = Tdm::current())
        dm->disconnect();

    m_grid->setObjectName(QStringLiteral("gridConta"));
    m_model->setUpView(m_grid);
    // Both subclass column lists include DT_INSERIR, and its column gets the date editor and the
    // kNoDate colouring.
    const int dateColumn = m_model->columnOf(kDateField);
    m_grid->setItemDelegateForColumn(dateColumn, new DateCellDelegate(m_grid));
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setStretchLastSection(true);
    QPalette pal = m_grid->palette();
    pal.setColor(QPalette::Highlight, kSelected);
    pal.setColor(QPalette::HighlightedText, Qt::black);
    m_grid->setPalette(pal);
    m_model->setPainter([this, dateColumn](int row, int column) {
        CachedTableModel::CellColours colours;
        // Stripes follow each row's place among the shown rows, so hidden rows do not break the
        // alternation; before the first refresh m_position may be shorter, and the row itself is
        // used.
        const int position = row < m_position.size() ? m_position[row] : row;
        colours.background = position % 2 == 0 ? kOddRow : kEvenRow; // record numbers start at one
        colours.text = QColor(Qt::black);
        // A null date paints its cell kNoDate over the stripe.
        if (column == dateColumn && m_table->value(row, kDateField).isNull())
            colours.background = kNoDate;
        return colours;
    });

    EvDateEdit1->setObjectName(QStringLiteral("EvDateEdit1"));
    EvDateEdit1->setInputMask(kDateMask);
    EvDateEdit1->setMaximumWidth(110);
    BitAlterar->setObjectName(QStringLiteral("BitAlterar"));
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btncancelar->setObjectName(QStringLiteral("btncancelar"));
    for (QPushButton* b : {BitAlterar, btnOK, btncancelar})
        b->setAutoDefault(false);
    spHelp->setObjectName(QStringLiteral("spHelp"));
    spHelp->setText(QStringLiteral("?"));
    spHelp->setToolTip(QStringLiteral("Abrir Arquivo de Ajuda"));
    connect(BitAlterar, &QPushButton::clicked, this, &TfrmContaPI::alterarTodas);
    connect(btnOK, &QPushButton::clicked, this, &TfrmContaPI::salvar);
    connect(btncancelar, &QPushButton::clicked, this, &TfrmContaPI::reject);
    connect(spHelp, &QToolButton::clicked, this, [helpTopic] { OpenHelpTopic(helpTopic); });

    auto* title = new QWidget(this);
    title->setObjectName(QStringLiteral("pTitulo"));
    title->setAutoFillBackground(true);
    title->setStyleSheet(QStringLiteral("#pTitulo { background-color: #336273; } "
                                        "#pTitulo > QLabel { color: white; font-weight: bold; }"));
    title->setLayout(m_titleLayout);
    m_titleLayout->setContentsMargins(6, 4, 6, 4);

    m_bottom->setObjectName(QStringLiteral("pRodape"));
    auto* reference =
        new QLabel(QStringLiteral("Selecione a Referência que Deseja Importar no SAGRES"), m_bottom);
    reference->setBuddy(EvDateEdit1);
    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(EvDateEdit1);
    dateRow->addWidget(BitAlterar);
    dateRow->addStretch();
    auto* dateBox = new QVBoxLayout;
    dateBox->addWidget(reference);
    dateBox->addLayout(dateRow);
    auto* note = new QLabel(QStringLiteral("Altere a Coluna Data de Acordo com a Refêrencia que\n"
                                           "Deseja que Conta seja Exportada para o SAGRES."),
                            m_bottom);
    note->setFrameShape(QFrame::Box);
    note->setMargin(4);
    auto* bottomLayout = new QHBoxLayout(m_bottom);
    bottomLayout->addLayout(dateBox);
    bottomLayout->addWidget(note);
    bottomLayout->addStretch();
    bottomLayout->addWidget(spHelp);
    bottomLayout->addWidget(btnOK);
    bottomLayout->addWidget(btncancelar);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(title);
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_bottom);
    resize(820, 520);
}

void TfrmContaPI::showEvent(QShowEvent* event) {
    // m_opened is set before open, so an open that fails is not tried again on later shows.
    if (!m_opened) {
        m_opened = true;
        try {
            open();
        } catch (const fb::DatabaseError& e) {
            showMessage(QStringLiteral("Erro"), e.message(), MessageIcon::Error);
        }
    }
    QDialog::showEvent(event);
}

void TfrmContaPI::reopen(const QString& sql) {
    Tdm* dm = Tdm::current();
    // Closed first, so with no data module the grid ends up empty.
    m_table->close();
    try {
        if (dm) {
            m_table->open(dm->Conexao(), sql);
            computeFields();
        }
    } catch (const fb::DatabaseError&) {
        // The grid is refreshed before the error goes on to the caller, so the rows shown match
        // what the table holds after the failure.
        refreshRows();
        throw;
    }
    refreshRows();
}

void TfrmContaPI::refreshRows() {
    m_model->reload();
    m_shown.clear();
    // Every row starts at -1, and shown rows then get 0, 1, 2 in order: with rows 0 and 2
    // accepted, m_position is {0, -1, 1}.
    m_position = QList<int>(m_table->rowCount(), -1);
    for (int row = 0; row < m_table->rowCount(); ++row) {
        const bool shown = accepts(row);
        if (shown) {
            m_position[row] = int(m_shown.size());
            m_shown.append(row);
        }
        m_grid->setRowHidden(row, !shown);
    }
    // The first shown row becomes current.
    if (!m_shown.isEmpty())
        m_grid->setCurrentIndex(m_model->index(m_shown.first(), 0));
}

void TfrmContaPI::postEdit() {
    CachedTableModel::postEdit(m_grid);
}

void TfrmContaPI::alterarTodas() {
    const QDate date = parseDate(EvDateEdit1->text());
    // A date that is incomplete or does not exist brings a warning and puts focus back on the
    // field; nothing is changed.
    if (!date.isValid()) {
        showMessage(QStringLiteral("Aviso"), QStringLiteral("Data Inválida!"), MessageIcon::Warning);
        EvDateEdit1->setFocus();
        return;
    }
    // Commits a cell still being edited first, so that pending edit cannot later overwrite the
    // date written here.
    postEdit();
    // Only the rows the filter shows change; hidden rows keep their dates.
    for (int row : std::as_const(m_shown))
        m_model->setValue(row, kDateField, date);
    // The current cell moves to the last shown row and keeps its column.
    if (!m_shown.isEmpty())
        m_grid->setCurrentIndex(m_model->index(m_shown.last(), m_grid->currentIndex().column()));
}

void TfrmContaPI::salvar() {
    // The open edit is committed and the grid repainted before SalvarAlteracoes saves the cache.
    postEdit();
    m_grid->viewport()->update();
    SalvarAlteracoes(*m_table);
}

void TfrmContaPI::reject() {
    // Pending changes are cancelled and the table closed, then the model and both row lists are
    // emptied to match.
    m_table->cancelUpdates();
    m_table->close();
    m_model->reload();
    m_shown.clear();
    m_position.clear();
    QDialog::reject();
}
