#pragma once

#include <QString>

class CachedTable;
class QComboBox;

// The entity selector of the editing windows: "00 - CONSOLIDADO", then each
// entity as two-digit number, " - ", name; the entity's number is each item's
// data. Database errors are the caller's.
void fillEntitySelector(QComboBox* selector);

// The save of an editing window: every pending change of the list in one
// transaction, committed only when all of them went through; on an error
// everything is rolled back, stays pending for the next save and nothing is
// said. On success shows the message (title "Atenção") and returns true.
bool SalvarAlteracoes(CachedTable& lista,
                      const QString& sucesso = QStringLiteral("Informações Salvas Com Sucesso!"));
