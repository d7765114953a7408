/*
 * Edits the insertion date of each bank current account in DESCON, read together with the name of
 * its entity, on top of TfrmContaPI. The first show fills cboEnt with the entities and reads every
 * account with kDesignQuery. Aplicar reads again, limited to the chosen entity. Only DT_INSERIR is
 * writable; NOME comes from the join and is never written.
 */
#include "editors/UContaCorrentePI.h"

#include "app/EditSupport.h"
#include "db/DataModule.h"
#include "db/Messages.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {

// BANCO, BALCO and NOME are marked required, and NOME, filled by the join with TABEMPRESA, is
// marked notWritten.
std::unique_ptr<CachedTable> contas() {
    using F = CachedTable::Field;
    using T = CachedTable::Type;
    // Only the insertion date is edited; an update finds its row by the account.
    return std::make_unique<CachedTable>(
        QStringLiteral("DESCON"),
        QList<F>{F(QStringLiteral("BANCO"), T::Text, 3).asRequired().asReadOnly(),
                 F(QStringLiteral("AGENCIA"), T::Text, 6).asReadOnly(),
                 F(QStringLiteral("CONTA"), T::Text, 12).asKey().asReadOnly(),
                 F(QStringLiteral("BALCO"), T::Text, 6).asRequired().asReadOnly(),
                 F(QStringLiteral("RECUR"), T::Text, 16).asReadOnly(),
                 F(QStringLiteral("DT_INSERIR"), T::Date),
                 F(QStringLiteral("EMPRESA"), T::Integer).asReadOnly(),
                 F(QStringLiteral("NOME"), T::Text, 80).notWritten().asRequired()},
        CachedTable::WhereMode::KeyOnly);
}

QList<CachedTableModel::Column> colunas() {
    return {{QStringLiteral("DT_INSERIR"), QStringLiteral("DATA"), 12, true},
            {QStringLiteral("CONTA"), QStringLiteral("CONTA"), 9},
            {QStringLiteral("BANCO"), QStringLiteral("BC"), 3},
            {QStringLiteral("AGENCIA"), QStringLiteral("AG"), 8},
            {QStringLiteral("RECUR"), QStringLiteral("TITULO"), 16},
            {QStringLiteral("BALCO"), QStringLiteral("PLANO"), 6},
            {QStringLiteral("EMPRESA"), QStringLiteral("EP"), 2},
            {QStringLiteral("NOME"), QStringLiteral("ENTIDADE"), 41}};
}

} // namespace

const QString TfrmContaCorrentePI::kDesignQuery =
    QStringLiteral("SELECT C.BANCO, C.AGENCIA, C.CONTA, C.BALCO, C.RECUR, C.DT_INSERIR, C.EMPRESA, E.NOME\n"
                   "FROM DESCON C\n"
                   "INNER JOIN TABEMPRESA E ON E.EMPRESA = C.EMPRESA\n"
                   "order by C.CONTA");

TfrmContaCorrentePI::TfrmContaCorrentePI(QWidget* parent)
    : TfrmContaPI(parent, QStringLiteral("Acerta Conta Corrente para Exportar para o  SAGRES"),
                  QStringLiteral("::/IDH_Topic1790.htm"), contas(), colunas()),
      cboEnt(new QComboBox(this)), BitAplicar(new QPushButton(QStringLiteral("Aplicar"), this)) {
    setObjectName(QStringLiteral("frmContaCorrentePI"));
    cboEnt->setObjectName(QStringLiteral("cboEnt"));
    cboEnt->setMaxVisibleItems(12);
    cboEnt->setMinimumWidth(320);
    BitAplicar->setObjectName(QStringLiteral("BitAplicar"));
    BitAplicar->setAutoDefault(false);
    connect(BitAplicar, &QPushButton::clicked, this, &TfrmContaCorrentePI::aplicar);

    auto* label = new QLabel(QStringLiteral("   Relação de Contas Corrente"), this);
    auto* box = new QGroupBox(QStringLiteral(" Selecione a Entidade "), this);
    box->setStyleSheet(QStringLiteral("QGroupBox { color: white; }"));
    auto* boxLayout = new QHBoxLayout(box);
    boxLayout->addWidget(cboEnt, 1);
    boxLayout->addWidget(BitAplicar);
    titleLayout()->addWidget(label);
    titleLayout()->addStretch();
    titleLayout()->addWidget(box);

    // The bottom panel fills its own background, so the colour set below shows.
    bottomPanel()->setAutoFillBackground(true);
    QPalette pal = bottomPanel()->palette();
    pal.setColor(QPalette::Window, QColor(0xC0, 0xDC, 0xC0));
    bottomPanel()->setPalette(pal);
}

void TfrmContaCorrentePI::open() {
    // The selector is filled before the accounts are read, so it is ready even when the read fails
    // and the base class reports the error.
    fillEntitySelector(cboEnt);
    reopen(kDesignQuery);
}

void TfrmContaCorrentePI::aplicar() {
    // A shown text whose first two characters are blank counts as no entity: a message is shown
    // and nothing is read again.
    if (cboEnt->currentText().left(2).trimmed().isEmpty()) {
        showMessage(QStringLiteral("ATENÇÃO"), QStringLiteral("Selecione uma Entidade ..."),
                    MessageIcon::Information);
        return;
    }
    // The entity's number as listed, pasted as a number.
    const qint64 empresa = cboEnt->currentData().toLongLong();
    // Entity 5 gives " WHERE C.EMPRESA=5 ", placed between the join and the ordering; the text is
    // written from the integer, so only its digits appear.
    const QString filtro =
        empresa <= 0 ? QString()
                     : QStringLiteral(" WHERE C.EMPRESA=") + QString::number(empresa) + QStringLiteral(" ");
    try {
        reopen(
            QStringLiteral("SELECT C.BANCO, C.AGENCIA, C.CONTA, C.BALCO, C.RECUR, C.DT_INSERIR, C.EMPRESA, "
                           "E.NOME FROM DESCON C INNER JOIN TABEMPRESA E ON E.EMPRESA = C.EMPRESA ") +
            filtro + QStringLiteral(" order by C.CONTA"));
    } catch (const fb::DatabaseError& e) {
        // reopen has already refreshed the grid to what the table holds before this message is
        // shown.
        showMessage(QStringLiteral("Erro"), e.message(), MessageIcon::Error);
    }
}
