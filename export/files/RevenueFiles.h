#pragma once

#include <QString>
#include <QtGlobal>

class FileContext;

// Revenue, extra-budget movements and transfers with the chamber; bank
// reconciliation, balances and the financial journal; accounting entries.
namespace files {
void receitaOrcamentaria(FileContext& ctx); // 21
void receitaExtra(FileContext& ctx);        // 22
void despesaExtra(FileContext& ctx);        // 23
void transfRecebida(FileContext& ctx);      // 24
void transfConcedida(FileContext& ctx);     // 25
void conciliacaoBancaria(FileContext& ctx); // 30
void saldoInicial(FileContext& ctx);        // 31
void saldoMensal(FileContext& ctx);         // 32
void diarioFinanceiro(FileContext& ctx);    // 33
void lancamentoContabil(FileContext& ctx);  // 34

namespace revenue {
// The single code under which the court receives every cash account
// (accounting accounts starting with 3111).
inline QString cashAccount() { return QStringLiteral("31110199"); }

// Month, kind of entry and entry number: the number of a journal entry in
// the financial journal and in the accounting entries alike.
QString entryNumber(const FileContext& ctx, const QString& ie, const QString& imp);
// The entity number with at least two digits, as appended to accounting codes.
QString entitySuffix(qint64 empresa);
// The journal lines of the period on charted accounts, net per entry and
// account, with the cash accounts of an entry netted into one row (BALCO
// "000000", EMPRESA 0); rows netting to zero are left out.
QString entryAccountsSql(const FileContext& ctx);
} // namespace revenue
} // namespace files
