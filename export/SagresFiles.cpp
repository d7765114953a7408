/*
 * Builds the fixed table of the 44 SAGRES output files, each with its number, file name, status
 * title and the function that writes it. writerOf looks up the writer for a number by asking the
 * group lookups one after another. The table is a function-local static, so it is built once on
 * the first call to sagresFiles() and then shared by reference.
 */
#include "export/ExportRun.h"

#include "export/files/Groups.h"

namespace {
// Tries the five group lookups in the listed order and returns the first non-null writer; a lookup
// that yields nullptr passes the number on to the next group.
FileWriter writerOf(int n) {
    for (auto group : {files::planningWriter, files::bankBudgetWriter, files::expenditureWriter, files::revenueWriter,
                       files::worksProcurementWriter})
        if (FileWriter w = group(n))
            return w;
    // A number that no group claims gets a null writer in its table row.
    return nullptr;
}

// File name and title are read as UTF-8, which the accented titles such as "4. AÇÃO" need.
SagresFile f(int n, const char* file, const char* title) {
    return {n, QString::fromUtf8(file), QString::fromUtf8(title), writerOf(n)};
}
} // namespace

const QList<SagresFile>& sagresFiles() {
    // Rows are listed in file-number order, and a file's title keeps its own number as a prefix.
    // Some titles end with a space, which is kept as written.
    static const QList<SagresFile> table = {
        f(1, "Orcamento.txt", "1. ORCAMENTO"),
        f(2, "UnidadeOrcamentaria.txt", "2. UNIDADE ORCAMENTARIA"),
        f(3, "Programas.txt", "3. PROGRAMAS"),
        f(4, "Acao.txt", "4. AÇÃO"),
        f(5, "Dotacao.txt", "5. DOTAÇÃO"),
        f(6, "ElencoContaContabil.txt", "6. ELENCO CONTA CONTABIL"),
        f(7, "CadastroContas.txt", "7. CADASTRO DE CONTA BANCÁRIA"),
        f(8, "RelacionamentoCCorrenteFontePagadora.txt", "8. RELACIONAMENTO CONTA CORRENTE - FONTE PAGADORA"),
        f(9, "RelacionamentoReceitaOrcamentaria.txt", "9. RELACIONAMENTO RECEITA ORÇAMENTÁRIA"),
        f(10, "RelacionamentoReceitaExtra.txt", "10. RELACIONAMENTO RECEITA EXTRA"),
        f(11, "RelacionamentoDespesaExtra.txt", "11. RELACIONAMENTO DESPESA EXTRA"),
        f(12, "ReceitaPrevista.txt", "12. RECEITA PREVISTA "),
        f(13, "AtualizacaoOrcamentaria.txt", "13. ATUALIZACAO ORCAMENTARIA "),
        f(14, "Decretos.txt", "14. DECRETOS "),
        f(15, "Empenhos.txt", "15. EMPENHOS "),
        f(16, "Estorno.txt", "16. ESTORNO "),
        f(17, "Liquidacao.txt", "17. LIQUIDACAO "),
        f(18, "Pagamentos.txt", "18. PAGAMENTOS "),
        f(19, "EstornoPagamento.txt", "19. ESTORNO DE PAGAMENTO"),
        f(20, "Retecao.txt", "20. RETENCAO "),
        f(21, "ReceitaOrcamentaria.txt", "21. RECEITAORCAMENTARIA"),
        f(22, "ReceitaExtra.txt", "22. RECEITAEXTRA"),
        f(23, "DespesaExtra.txt", "23. DESPESAEXTRA"),
        f(24, "TransfRecebida.txt", "24. TRANSFRECEBIDA"),
        f(25, "TransfConcedida.txt", "25. TRANSFCONCEDIDA"),
        f(26, "CancelamentoRestos.txt", "26. CANCELAMENTORESTO"),
        f(27, "PagamentosRestos.txt", "27. PAGAMENTOSRESTOS"),
        f(28, "EstornoPagamentoRestos.txt", "28. ESTORNO PAGAMENTOS RESTO "),
        f(29, "RetencaoRestos.txt", "29. RETENCAO RESTOS"),
        f(30, "ConciliacaoBancaria.txt", "30. CONCILIACAOBANCARIA"),
        f(31, "SaldoInicial.txt", "31. SALDOINICIAL"),
        f(32, "SaldoMensal.txt", "32. SALDOMENSAL"),
        f(33, "DiarioFinanceiro.txt", "33. DIARIOFINANCEIRO"),
        f(34, "LancamentoContabil.txt", "34. LANCAMENTO CONTABIL"),
        f(35, "ObraCadastro.txt", "35. OBRACADASTRO"),
        f(36, "ObraInicio.txt", "36. OBRAINICIO"),
        f(37, "ObraConclusao.txt", "37. OBRACONCLUSAO"),
        f(38, "ObraSituacao.txt", "38. OBRASITUACAO"),
        f(39, "Licitacao.txt", "39. LICITACAO "),
        f(40, "Participantes.txt", "40. PARTICIPANTES"),
        f(41, "Propostas.txt", "41. PROPOSTAS"),
        f(42, "Contratos.txt", "42. CONTRATOS"),
        f(43, "Aditivos.txt", "43. ADITIVOS"),
        f(44, "Fornecedores.txt", "44. FORNECEDORES"),
    };
    // The static lives until the program ends, so callers may hold on to the reference.
    return table;
}
