#pragma once

#include <QString>
#include <QStringView>

class FileContext;

// Public works, procurements, contracts and suppliers.
namespace files {
void obraCadastro(FileContext& ctx);  // 35
void obraInicio(FileContext& ctx);    // 36
void obraConclusao(FileContext& ctx); // 37
void obraSituacao(FileContext& ctx);  // 38
void licitacao(FileContext& ctx);     // 39
void participantes(FileContext& ctx); // 40
void propostas(FileContext& ctx);     // 41
void contratos(FileContext& ctx);     // 42
void aditivos(FileContext& ctx);      // 43
void fornecedores(FileContext& ctx);  // 44

// Text field of a free-text column: CleanText to width, with line feeds made
// blanks as carriage returns are, so a memo typed on several lines cannot split
// the record.
QString memoField(QStringView text, int width);
} // namespace files
