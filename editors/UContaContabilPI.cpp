/*
 * Edits the insertion date of each account in CONPLA_QORA, on top of TfrmContaPI. The base class's
 * first show calls open, which reads kQuery into the cache. After each read computeFields fills
 * CONTA for every row, and accepts then keeps only rows whose CONTA begins with the filter typed
 * in edConta.
 */
#include "editors/UContaContabilPI.h"

#include "db/DataModule.h"
#include "db/Messages.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString kConta = QStringLiteral("CONTA");

// EMPRESA and BALCO are marked as key and read-only, so only TITCO, D_C and DT_INSERIR are left
// writable.
std::unique_ptr<CachedTable> contas() {
    using F = CachedTable::Field;
    using T = CachedTable::Type;
    // The title holds what the database holds, so that editing never cuts it.
    return std::make_unique<CachedTable>(
        QStringLiteral("CONPLA_QORA"),
        QList<F>{F(QStringLiteral("EMPRESA"), T::Integer).asKey().asReadOnly(),
                 F(QStringLiteral("BALCO"), T::Text, 6).asKey().asReadOnly(),
                 F(QStringLiteral("TITCO"), T::Text, 80), F(QStringLiteral("D_C"), T::Text, 1),
                 F(QStringLiteral("DT_INSERIR"), T::Date),
                 // Computed here after reading; never part of an update.
                 F(kConta, T::Text, 18).notWritten()},
        CachedTable::WhereMode::KeyOnly);
}

QList<CachedTableModel::Column> colunas() {
    return {{QStringLiteral("DT_INSERIR"), QStringLiteral("DATA"), 12, true},
            {kConta, QStringLiteral("CONTA"), 15},
            {QStringLiteral("TITCO"), QStringLiteral("TITCO"), 69, true},
            {QStringLiteral("D_C"), QStringLiteral("D_C"), 1, true}};
}

} // namespace

// DISTINCT over the five columns, so identical rows appear once.
const QString TfrmContaContabilPI::kQuery =
    QStringLiteral("SELECT\n"
                   "DISTINCT CONPLA_QORA.EMPRESA, CONPLA_QORA.BALCO, CONPLA_QORA.TITCO, CONPLA_QORA.D_C, "
                   "CONPLA_QORA.DT_INSERIR\n"
                   "FROM CONPLA_QORA");

QString TfrmContaContabilPI::conta(const QString& balco, qint64 empresa) {
    // The entity is padded with zeros to at least two digits: BALCO "1111" with entity 3 gives
    // "111103", and with entity 123 gives "1111123".
    return balco + QStringLiteral("%1").arg(empresa, 2, 10, QLatin1Char('0'));
}

TfrmContaContabilPI::TfrmContaContabilPI(QWidget* parent)
    : TfrmContaPI(parent, QStringLiteral("Acerta Elenco Contábil para Exportar para o  SAGRES"),
                  QStringLiteral("::/IDH_Topic1780.htm"), contas(), colunas()),
      edConta(new QLineEdit(this)), BitAplicar(new QPushButton(QStringLiteral("Filtrar"), this)) {
    setObjectName(QStringLiteral("frmContaContabilPI"));
    edConta->setObjectName(QStringLiteral("edConta"));
    BitAplicar->setObjectName(QStringLiteral("BitAplicar"));
    BitAplicar->setAutoDefault(false);
    connect(BitAplicar, &QPushButton::clicked, this, &TfrmContaContabilPI::filtrar);
    connect(edConta, &QLineEdit::returnPressed, this, &TfrmContaContabilPI::filtrar);

    auto* label = new QLabel(QStringLiteral("Elenco de Conta Contábil "), this);
    label->setBuddy(edConta);
    titleLayout()->addWidget(label);
    titleLayout()->addWidget(edConta);
    titleLayout()->addWidget(BitAplicar);
    titleLayout()->addStretch();
}

void TfrmContaContabilPI::open() {
    // Read again as when the window opens, though this window shows no entity.
    if (Tdm* dm = Tdm::current())
        dm->CdsEntidade();
    reopen(kQuery);
}

void TfrmContaContabilPI::computeFields() {
    CachedTable* t = table();
    // Runs over every row read, before the filter is applied, since accepts reads CONTA.
    for (int row = 0; row < t->rowCount(); ++row)
        t->setComputed(row, kConta,
                       conta(t->text(row, QStringLiteral("BALCO")),
                             t->value(row, QStringLiteral("EMPRESA")).toLongLong()));
}

bool TfrmContaContabilPI::accepts(int row) const {
    // A case-sensitive prefix match; with no filter every row is shown.
    return m_filter.isEmpty() || table()->text(row, kConta).startsWith(m_filter);
}

void TfrmContaContabilPI::filtrar() {
    // The text as typed is the start of the accounts kept.
    m_filter = edConta->text().trimmed().isEmpty() ? QString() : edConta->text();
    try {
        // Reads the table again rather than only hiding rows, so pending date changes are lost.
        reopen(kQuery);
    } catch (const fb::DatabaseError& e) {
        showMessage(QStringLiteral("Erro"), e.message(), MessageIcon::Error);
    }
}
