#include "export/ExportRun.h"

#include "export/files/PlanningFiles.h"

namespace {
SagresFile f(int n, const char* file, const char* title, FileWriter w) {
    return {n, QString::fromUtf8(file), QString::fromUtf8(title), w};
}
} // namespace

const QList<SagresFile>& sagresFiles() {
    static const QList<SagresFile> table = {
        f(1, "Orcamento.txt", "1. ORCAMENTO", files::orcamento),
        f(2, "UnidadeOrcamentaria.txt", "2. UNIDADE ORCAMENTARIA", files::unidadeOrcamentaria),
        f(3, "Programas.txt", "3. PROGRAMAS", files::programas),
        f(4, "Acao.txt", "4. AÇÃO", files::acao),
        f(5, "Dotacao.txt", "5. DOTAÇÃO", files::dotacao),
        f(6, "ElencoContaContabil.txt", "6. ELENCO CONTA CONTABIL", files::elencoContaContabil),
        f(7, "CadastroContas.txt", "7. CADASTRO DE CONTA BANCÁRIA", nullptr),
        f(8, "RelacionamentoCCorrenteFontePagadora.txt", "8. RELACIONAMENTO CONTA CORRENTE - FONTE PAGADORA",
          nullptr),
        f(9, "RelacionamentoReceitaOrcamentaria.txt", "9. RELACIONAMENTO RECEITA ORÇAMENTÁRIA", nullptr),
        f(10, "RelacionamentoReceitaExtra.txt", "10. RELACIONAMENTO RECEITA EXTRA", nullptr),
        f(11, "RelacionamentoDespesaExtra.txt", "11. RELACIONAMENTO DESPESA EXTRA", nullptr),
        f(12, "ReceitaPrevista.txt", "12. RECEITA PREVISTA ", nullptr),
        f(13, "AtualizacaoOrcamentaria.txt", "13. ATUALIZACAO ORCAMENTARIA ", nullptr),
        f(14, "Decretos.txt", "14. DECRETOS ", nullptr),
        f(15, "Empenhos.txt", "15. EMPENHOS ", nullptr),
        f(16, "Estorno.txt", "16. ESTORNO ", nullptr),
        f(17, "Liquidacao.txt", "17. LIQUIDACAO ", nullptr),
        f(18, "Pagamentos.txt", "18. PAGAMENTOS ", nullptr),
        f(19, "EstornoPagamento.txt", "19. ESTORNO DE PAGAMENTO", nullptr),
        f(20, "Retecao.txt", "20. RETENCAO ", nullptr),
        f(21, "ReceitaOrcamentaria.txt", "21. RECEITAORCAMENTARIA", nullptr),
        f(22, "ReceitaExtra.txt", "22. RECEITAEXTRA", nullptr),
        f(23, "DespesaExtra.txt", "23. DESPESAEXTRA", nullptr),
        f(24, "TransfRecebida.txt", "24. TRANSFRECEBIDA", nullptr),
        f(25, "TransfConcedida.txt", "25. TRANSFCONCEDIDA", nullptr),
        f(26, "CancelamentoRestos.txt", "26. CANCELAMENTORESTO", nullptr),
        f(27, "PagamentosRestos.txt", "27. PAGAMENTOSRESTOS", nullptr),
        f(28, "EstornoPagamentoRestos.txt", "28. ESTORNO PAGAMENTOS RESTO ", nullptr),
        f(29, "RetencaoRestos.txt", "29. RETENCAO RESTOS", nullptr),
        f(30, "ConciliacaoBancaria.txt", "30. CONCILIACAOBANCARIA", nullptr),
        f(31, "SaldoInicial.txt", "31. SALDOINICIAL", nullptr),
        f(32, "SaldoMensal.txt", "32. SALDOMENSAL", nullptr),
        f(33, "DiarioFinanceiro.txt", "33. DIARIOFINANCEIRO", nullptr),
        f(34, "LancamentoContabil.txt", "34. LANCAMENTO CONTABIL", nullptr),
        f(35, "ObraCadastro.txt", "35. OBRACADASTRO", nullptr),
        f(36, "ObraInicio.txt", "36. OBRAINICIO", nullptr),
        f(37, "ObraConclusao.txt", "37. OBRACONCLUSAO", nullptr),
        f(38, "ObraSituacao.txt", "38. OBRASITUACAO", nullptr),
        f(39, "Licitacao.txt", "39. LICITACAO ", nullptr),
        f(40, "Participantes.txt", "40. PARTICIPANTES", nullptr),
        f(41, "Propostas.txt", "41. PROPOSTAS", nullptr),
        f(42, "Contratos.txt", "42. CONTRATOS", nullptr),
        f(43, "Aditivos.txt", "43. ADITIVOS", nullptr),
        f(44, "Fornecedores.txt", "44. FORNECEDORES", nullptr),
    };
    return table;
}
