/*
 * Helpers for the procurement register windows. They cover a painter and palette that stripe the
 * grids, and money shown and read in the Brazilian form. A proxy and a delegate apply that money
 * form to one grid column, and a combo box can refuse changes while it stays enabled. The
 * participant lists get their save and key plumbing here. connection() is the only route to the
 * data module's connection and throws when there is none, so callers wrap it in database error
 * handling. ProcurementListWindow leaves FormShow and Salvar to subclasses and calls FormShow
 * once, on first show, after the caller has set the key.
 */
#include "procurement/RegisterSupport.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "db/DataModule.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QTableView>

namespace procurement {

CachedTableModel::Painter stripedPainter() {
    // The column is ignored; only the row's parity picks the background.
    return [](int row, int) {
        CachedTableModel::CellColours c;
        c.background = row % 2 == 0 ? kOddRow : kEvenRow; // row 0 is record one
        c.text = QColor(Qt::black);
        return c;
    };
}

void paintSelection(QTableView* view) {
    QPalette pal = view->palette();
    // Base takes the odd-row colour, so the empty area below the last row matches record one.
    pal.setColor(QPalette::Base, kOddRow);
    pal.setColor(QPalette::Highlight, kSelected);
    pal.setColor(QPalette::HighlightedText, Qt::black);
    view->setPalette(pal);
}

namespace {
QLocale brazil() {
    return QLocale(QLocale::Portuguese, QLocale::Brazil);
}

double toDouble(const QVariant& value) {
    if (value.metaType() == QMetaType::fromType<Decimal>())
        return value.value<Decimal>().toDouble();
    return value.toDouble();
}
} // namespace

QString formatMoney(const QVariant& value) {
    if (value.isNull() || !value.isValid())
        return {};
    // Two decimals in the Brazilian locale, so 1234.5 becomes "1.234,50".
    return brazil().toString(toDouble(value), 'f', 2);
}

QString formatCurrency(const QVariant& value) {
    // Null and invalid values stay empty instead of showing "R$ " alone.
    if (value.isNull() || !value.isValid())
        return {};
    return QStringLiteral("R$ ") + formatMoney(value);
}

std::optional<Decimal> parseMoney(const QString& text) {
    QString t = text;
    t.remove(QStringLiteral("R$"));
    t.remove(QLatin1Char(' '));
    // The dots group thousands; the comma separates the cents.
    t.remove(QLatin1Char('.'));
    // Text that held only "R$" and blanks ends up empty and gives nothing.
    if (t.isEmpty())
        return std::nullopt;
    bool ok = false;
    const Decimal d = Decimal::fromString(t, &ok);
    if (!ok)
        return std::nullopt;
    // For "R$ 1.234,56", fromString receives "1234,56"; whatever it parses is rescaled to two
    // decimals.
    return d.rescaled(2);
}

QValidator* moneyValidator(QObject* parent) {
    return new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("(\\d{1,3}(\\.\\d{3})+|\\d*)(,\\d{0,2})?")), parent);
}

fb::Connection& connection() {
    // Throws instead of returning a null reference, so every caller must be ready for
    // fb::DatabaseError.
    Tdm* dm = Tdm::current();
    if (!dm)
        throw fb::DatabaseError(QStringLiteral("Sem conexão com o banco de dados."));
    return dm->Conexao();
}

MoneyColumnProxy::MoneyColumnProxy(CachedTableModel* source, QString field, QObject* parent)
    : QIdentityProxyModel(parent), m_source(source), m_field(std::move(field)) {
    setSourceModel(source);
}

QVariant MoneyColumnProxy::data(const QModelIndex& index, int role) const {
    // The money column is found by field name on each call. Its value is read raw from the table
    // rather than through the source model's own display data.
    if (index.isValid() && index.column() == m_source->columnOf(m_field)) {
        const QVariant v = m_source->table()->value(index.row(), m_field);
        if (role == Qt::DisplayRole)
            return formatCurrency(v);
        if (role == Qt::EditRole)
            return formatMoney(v);
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    }
    return QIdentityProxyModel::data(index, role);
}

bool MoneyColumnProxy::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (index.isValid() && role == Qt::EditRole && index.column() == m_source->columnOf(m_field)) {
        // A cell that is not editable refuses the edit before anything is parsed.
        if (!(flags(index) & Qt::ItemIsEditable))
            return false;
        const QString text = value.toString().trimmed();
        // A cleared cell stores a null value. Text that parseMoney rejects leaves the cell
        // unchanged and returns false.
        if (text.isEmpty()) {
            m_source->setValue(index.row(), m_field, QVariant());
            return true;
        }
        const auto amount = parseMoney(text);
        if (!amount)
            return false;
        m_source->setValue(index.row(), m_field, QVariant::fromValue(*amount));
        return true;
    }
    return QIdentityProxyModel::setData(index, value, role);
}

QWidget* MoneyDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        // The validator is parented to the editor and is destroyed with it; only line-edit editors
        // get one.
        line->setValidator(moneyValidator(line));
        line->setAlignment(Qt::AlignRight);
    }
    return editor;
}

void ReadOnlyComboBox::setReadOnly(bool readOnly) {
    m_readOnly = readOnly;
    // An editable combo also locks its text field.
    if (QLineEdit* line = lineEdit())
        line->setReadOnly(readOnly);
}

void ReadOnlyComboBox::showPopup() {
    if (!m_readOnly)
        QComboBox::showPopup();
}

void ReadOnlyComboBox::keyPressEvent(QKeyEvent* event) {
    if (m_readOnly) {
        // Leaving the control still works.
        if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)
            QComboBox::keyPressEvent(event);
        else
            event->ignore();
        // Other keys are ignored, so they pass to the parent instead of changing the selection.
        return;
    }
    QComboBox::keyPressEvent(event);
}

void ReadOnlyComboBox::wheelEvent(QWheelEvent* event) {
    if (!m_readOnly)
        QComboBox::wheelEvent(event);
}

void finishCellEdit(QTableView* view) {
    const QModelIndex index = view->currentIndex();
    QWidget* editor = index.isValid() ? view->indexWidget(index) : nullptr;
    if (!editor)
        return;
    // commitData is a protected slot of the view, so it is invoked by name through the
    // meta-object. This writes the typed text to the model before the editor closes.
    QMetaObject::invokeMethod(view, "commitData", Q_ARG(QWidget*, editor));
    view->closePersistentEditor(index);
}

QString requiredFieldError(const QString& field) {
    return QStringLiteral("Field '") + field + QStringLiteral("' must have a value");
}

bool applyList(CachedTable& table) {
    QList<CachedTable::ApplyError> errors;
    // saveChanges fills errors with one entry per failed row, and each entry is shown through
    // TranslateDatabaseError before false is returned.
    if (saveChanges(connection(), table, &errors))
        return true;
    for (const CachedTable::ApplyError& e : errors)
        TranslateDatabaseError(e.message);
    return false;
}

QList<CachedTable::Field> participantFields() {
    using T = CachedTable::Type;
    return {CachedTable::Field(QStringLiteral("EMPRESA"), T::Integer).asKey(),
            CachedTable::Field(QStringLiteral("NUMERO"), T::Text, 10).asKey(),
            CachedTable::Field(QStringLiteral("MODALIDADE"), T::Text, 30).asKey(),
            CachedTable::Field(QStringLiteral("DOCUMENTO"), T::Text, 30).asKey(),
            CachedTable::Field(QStringLiteral("NOME"), T::Text, 80)};
}

QString participantsSql() {
    return QStringLiteral("select * from TCEPI_PARTICIPANTES\n"
                          "where\n"
                          "EMPRESA=?\n"
                          "and NUMERO=?\n"
                          "and MODALIDADE=?");
}

QList<QVariant> keyParameters(int empresa, const QString& numero, const QString& modalidade) {
    // The order matches the three ? placeholders of participantsSql: EMPRESA, NUMERO, MODALIDADE.
    // empresa is widened to qint64.
    return {qint64(empresa), numero, modalidade};
}

ProcurementListWindow::ProcurementListWindow(const QString& objectName, const QString& caption,
                                             QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      lblLicitacao(new QLabel(this)), lblModalidade(new QLabel(this)), GridPro(new QTableView(this)),
      btnOK(new QPushButton(QStringLiteral("&Salvar"), this)),
      btncancelar(new QPushButton(QStringLiteral("&Voltar"), this)) {
    setObjectName(objectName);
    setWindowTitle(caption);

    // Every window starts from a fresh connection; the next access opens it.
    if (Tdm* dm = Tdm::current())
        dm->disconnect();

    lblLicitacao->setObjectName(QStringLiteral("lblLicitacao"));
    lblModalidade->setObjectName(QStringLiteral("lblModalidade"));
    GridPro->setObjectName(QStringLiteral("GridPro"));
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btncancelar->setObjectName(QStringLiteral("btncancelar"));
    // Neither button is a default button, so Return in the grid neither saves nor closes the
    // window.
    btnOK->setAutoDefault(false);
    btncancelar->setAutoDefault(false);
    connect(btnOK, &QPushButton::clicked, this, [this] { Salvar(); });
    connect(btncancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void ProcurementListWindow::showEvent(QShowEvent* event) {
    // m_opened makes FormShow run only on the first show, so hiding and showing the window again
    // does not reload the lists. The labels read the key as it stands at that moment.
    if (!m_opened) {
        m_opened = true;
        lblLicitacao->setText(QStringLiteral("Licitação: ") + m_numero);
        lblModalidade->setText(QStringLiteral("Modalidade: ") + m_modalidade);
        FormShow();
    }
    QDialog::showEvent(event);
}

void ProcurementListWindow::layOut(int width) {
    auto* key = new QHBoxLayout;
    key->addWidget(lblLicitacao);
    key->addSpacing(24);
    key->addWidget(lblModalidade);
    key->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btncancelar);
    // The layout is installed on the window itself. The height is fixed at 400, and the width is
    // the one the caller passes.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(key);
    layout->addWidget(GridPro, 1);
    layout->addLayout(buttons);
    resize(width, 400);
}

} // namespace procurement
