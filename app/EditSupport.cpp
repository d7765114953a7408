/*
 * Helpers shared by the editing windows: one fills an entity combo box from the data module's
 * entity records, and one saves a CachedTable through the data module's connection and tells the
 * user the outcome.
 */
#include "app/EditSupport.h"

#include "db/CachedTable.h"
#include "db/DataModule.h"
#include "db/Messages.h"

#include <QComboBox>

void fillEntitySelector(QComboBox* selector) {
    selector->clear();
    // Item 0, with data 0, always comes first and is selected, even when there is no data module.
    selector->addItem(QStringLiteral("00 - CONSOLIDADO"), 0);
    if (Tdm* dm = Tdm::current()) {
        for (const Record& e : dm->CdsEntidade()) {
            const qint64 empresa = e.toInt64(QStringLiteral("EMPRESA"));
            // Numbers are padded to two digits, so 7 becomes "07"; larger numbers print in full.
            selector->addItem(QStringLiteral("%1 - %2")
                                  .arg(empresa, 2, 10, QLatin1Char('0'))
                                  .arg(e.text(QStringLiteral("NOME"))),
                              empresa);
        }
    }
    selector->setCurrentIndex(0);
}

bool SalvarAlteracoes(CachedTable& lista, const QString& sucesso) {
    Tdm* dm = Tdm::current();
    // Returns false with no message when there is no data module or when saveChanges reports
    // failure; only a DatabaseError is shown.
    if (!dm)
        return false;
    try {
        if (!saveChanges(dm->Conexao(), lista))
            return false;
    } catch (const fb::DatabaseError& e) {
        showMessage(QStringLiteral("Erro"), e.message(), MessageIcon::Error);
        return false;
    }
    showMessage(QStringLiteral("Atenção"), sucesso, MessageIcon::Information);
    return true;
}
