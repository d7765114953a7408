#pragma once

class FileContext;

// Budget expenditure of the month (commitments, reversals, liquidations,
// payments, payment reversals, retentions) and the prior-year payables
// (cancellations, payments, payment reversals, retentions).
namespace files {
void empenhos(FileContext& ctx);                // 15
void estorno(FileContext& ctx);                 // 16
void liquidacao(FileContext& ctx);              // 17
void pagamentos(FileContext& ctx);              // 18
void estornoPagamento(FileContext& ctx);        // 19
void retencao(FileContext& ctx);                // 20
void cancelamentoRestos(FileContext& ctx);      // 26
void pagamentosRestos(FileContext& ctx);        // 27
void estornoPagamentoRestos(FileContext& ctx);  // 28
void retencaoRestos(FileContext& ctx);          // 29

} // namespace files
