#pragma once

class FileContext;

// Planning and chart of accounts: the budget laws, budget units, programmes,
// actions, allocations and the chart of accounts.
namespace files {
void orcamento(FileContext& ctx);           // 1
void unidadeOrcamentaria(FileContext& ctx); // 2
void programas(FileContext& ctx);           // 3
void acao(FileContext& ctx);                // 4
void dotacao(FileContext& ctx);             // 5
void elencoContaContabil(FileContext& ctx); // 6
} // namespace files
