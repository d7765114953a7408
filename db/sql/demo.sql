/*
  Demo data: Prefeitura Municipal de Boa Esperança do Cariri (PB),
  exercise 2010.

  The registers were sent to the audit court in January (DT_INSERIR in
  January).  In March 2010 a law reorganised the administration: it
  created the Secretaria de Agricultura e Meio Ambiente, amended the
  multi-year plan with two programmes and opened special credits for the
  new actions.  Those records carry DT_INSERIR in March, so an export of
  March 2010 (initial files and chart of accounts included) lists them.

  Two defects are left on purpose for the export's error log:
  - the budget guidelines law (LDO) has no approval date;
  - a new accounting account of the prefeitura has no balance nature (D_C).

  Load after schema.sql, in the same transaction or a later one.
*/

/* -------------------------------------------------------------------
   CADCLI: the client record
   ------------------------------------------------------------------- */
INSERT INTO CADCLI (MEXER, CLNT1, SECN, ENDERE, CIDADE, UF, CGC,
                    BLOQBANCO, BLOQNOME, BLOQMSG)
VALUES ('2010', 'PREFEITURA MUNICIPAL DE BOA ESPERANÇA DO CARIRI',
        'JOSÉ ANTÔNIO DE ARAÚJO',
        'RUA PRESIDENTE JOÃO PESSOA, 120 - CENTRO',
        'BOA ESPERANÇA DO CARIRI', 'PB', '08.745.312/0001-60',
        'N', NULL, NULL);

/* -------------------------------------------------------------------
   TABEMPRESA: accounting entities and their managing-unit codes
   ------------------------------------------------------------------- */
INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP)
VALUES (1, 'PREFEITURA MUNICIPAL DE BOA ESPERANÇA DO CARIRI', 201001);
INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP)
VALUES (2, 'CÂMARA MUNICIPAL DE BOA ESPERANÇA DO CARIRI', 101001);
INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP)
VALUES (3, 'FUNDO MUNICIPAL DE SAÚDE', 201002);

/* -------------------------------------------------------------------
   PPA_CADASTRO: plan and guidelines laws
   The LDO row lacks its approval date (defect of file 1).
   ------------------------------------------------------------------- */
INSERT INTO PPA_CADASTRO (MODULO, TIPO_LANC, LEI, DTAPROV, PERIODO, EMENTA)
VALUES ('LDO', 'NV', 405, NULL, '2010',
        'DISPÕE SOBRE AS DIRETRIZES PARA A ELABORAÇÃO DA LEI ORÇAMENTÁRIA DE 2010');
INSERT INTO PPA_CADASTRO (MODULO, TIPO_LANC, LEI, DTAPROV, PERIODO, EMENTA)
VALUES ('PPA', 'NV', 412, '28.08.2009', '2010-2013',
        'INSTITUI O PLANO PLURIANUAL PARA O QUADRIÊNIO 2010-2013');
INSERT INTO PPA_CADASTRO (MODULO, TIPO_LANC, LEI, DTAPROV, PERIODO, EMENTA)
VALUES ('PPA', 'AL', 431, '10.03.2010', '2010-2013',
        'ALTERA O PLANO PLURIANUAL 2010-2013 E INCLUI OS PROGRAMAS 0006 E 0007');

/* -------------------------------------------------------------------
   PPATABPROGRAMAS: programmes of the plan with their objectives
   (programme 0007 was included by the amendment without objectives yet)
   ------------------------------------------------------------------- */
INSERT INTO PPATABPROGRAMAS (PROGRAMA, NOME, OBJETIVOS)
VALUES ('0001', 'AÇÃO LEGISLATIVA',
        'Garantir o funcionamento do Poder Legislativo municipal, a elaboração das leis e a fiscalização do Poder Executivo.');
INSERT INTO PPATABPROGRAMAS (PROGRAMA, NOME, OBJETIVOS)
VALUES ('0002', 'GESTÃO ADMINISTRATIVA E FINANCEIRA',
        'Manter os serviços administrativos, a arrecadação e a gestão financeira do Município.');
INSERT INTO PPATABPROGRAMAS (PROGRAMA, NOME, OBJETIVOS)
VALUES ('0003', 'EDUCAÇÃO BÁSICA DE QUALIDADE',
        'Ampliar o acesso e a permanência dos alunos no ensino fundamental, valorizando os profissionais do magistério.');
INSERT INTO PPATABPROGRAMAS (PROGRAMA, NOME, OBJETIVOS)
VALUES ('0004', 'ATENÇÃO BÁSICA À SAÚDE',
        'Garantir à população atendimento básico de saúde por meio das equipes de Saúde da Família.');
INSERT INTO PPATABPROGRAMAS (PROGRAMA, NOME, OBJETIVOS)
VALUES ('0005', 'INFRAESTRUTURA E SERVIÇOS URBANOS',
        'Melhorar as condições de vida na sede do Município com pavimentação, limpeza urbana e iluminação pública.');
INSERT INTO PPATABPROGRAMAS (PROGRAMA, NOME, OBJETIVOS)
VALUES ('0006', 'DESENVOLVIMENTO RURAL SUSTENTÁVEL',
        'Fortalecer a agricultura familiar com assistência técnica, distribuição de sementes e preservação do meio ambiente no Cariri.');

/* -------------------------------------------------------------------
   TABPROGRAMA: programmes of the budget (0006 and 0007 new in March)
   ------------------------------------------------------------------- */
INSERT INTO TABPROGRAMA (PROGRAMA, NOME, DT_INSERIR)
VALUES ('0001', 'AÇÃO LEGISLATIVA', '04.01.2010');
INSERT INTO TABPROGRAMA (PROGRAMA, NOME, DT_INSERIR)
VALUES ('0002', 'GESTÃO ADMINISTRATIVA E FINANCEIRA', '04.01.2010');
INSERT INTO TABPROGRAMA (PROGRAMA, NOME, DT_INSERIR)
VALUES ('0003', 'EDUCAÇÃO BÁSICA DE QUALIDADE', '04.01.2010');
INSERT INTO TABPROGRAMA (PROGRAMA, NOME, DT_INSERIR)
VALUES ('0004', 'ATENÇÃO BÁSICA À SAÚDE', '04.01.2010');
INSERT INTO TABPROGRAMA (PROGRAMA, NOME, DT_INSERIR)
VALUES ('0005', 'INFRAESTRUTURA E SERVIÇOS URBANOS', '04.01.2010');
INSERT INTO TABPROGRAMA (PROGRAMA, NOME, DT_INSERIR)
VALUES ('0006', 'DESENVOLVIMENTO RURAL SUSTENTÁVEL', '15.03.2010');
INSERT INTO TABPROGRAMA (PROGRAMA, NOME, DT_INSERIR)
VALUES ('0007', 'CONVIVÊNCIA COM O SEMIÁRIDO', '15.03.2010');

/* -------------------------------------------------------------------
   TABPROJATIV: actions (1xxx projects, 2xxx activities, 0xxx special
   operations); 0002, 1002, 2007 and 2008 new in March
   ------------------------------------------------------------------- */
INSERT INTO TABPROJATIV (PROJATIV, NOME, DT_INSERIR)
VALUES ('2001', 'MANUTENÇÃO DAS ATIVIDADES DA CÂMARA MUNICIPAL', '04.01.2010');
INSERT INTO TABPROJATIV (PROJATIV, NOME, DT_INSERIR)
VALUES ('2002', 'MANUTENÇÃO DO GABINETE DO PREFEITO', '04.01.2010');
INSERT INTO TABPROJATIV (PROJATIV, NOME, DT_INSERIR)
VALUES ('2003', 'MANUTENÇÃO DA SECRETARIA DE ADMINISTRAÇÃO E FINANÇAS', '04.01.2010');
INSERT INTO TABPROJATIV (PROJATIV, NOME, DT_INSERIR)
VALUES ('2004', 'MANUTENÇÃO DO ENSINO FUNDAMENTAL - FUNDEB 60%', '04.01.2010');
INSERT INTO TABPROJATIV (PROJATIV, NOME, DT_INSERIR)
VALUES ('2005', 'MANUTENÇÃO DO PROGRAMA SAÚDE DA FAMÍLIA - PSF', '04.01.2010');
INSERT INTO TABPROJATIV (PROJATIV, NOME, DT_INSERIR)
VALUES ('2006', 'MANUTENÇÃO DA LIMPEZA URBANA', '04.01.2010');
INSERT INTO TABPROJATIV (PROJATIV, NOME, DT_INSERIR)
VALUES ('1001', 'PAVIMENTAÇÃO DE RUAS EM PARALELEPÍPEDO', '04.01.2010');
INSERT INTO TABPROJATIV (PROJATIV, NOME, DT_INSERIR)
VALUES ('1002', 'CONSTRUÇÃO DE CISTERNAS DE PLACAS NA ZONA RURAL', '15.03.2010');
INSERT INTO TABPROJATIV (PROJATIV, NOME, DT_INSERIR)
VALUES ('2007', 'MANUTENÇÃO DA SECRETARIA DE AGRICULTURA E MEIO AMBIENTE', '15.03.2010');
INSERT INTO TABPROJATIV (PROJATIV, NOME, DT_INSERIR)
VALUES ('2008', 'APOIO À AGRICULTURA FAMILIAR - DISTRIBUIÇÃO DE SEMENTES', '15.03.2010');
INSERT INTO TABPROJATIV (PROJATIV, NOME, DT_INSERIR)
VALUES ('0002', 'CONTRIBUIÇÃO AO CONSÓRCIO INTERMUNICIPAL DE SAÚDE DO CARIRI', '15.03.2010');

/* -------------------------------------------------------------------
   TABUNIDADE: budget units (power digit + organ + unit); PODER 1
   executive, 2 legislative.  107001 created in March.
   ------------------------------------------------------------------- */
INSERT INTO TABUNIDADE (CODLO, NOME, PODER, DT_INSERIR)
VALUES ('201001', 'CÂMARA MUNICIPAL', '2', '04.01.2010');
INSERT INTO TABUNIDADE (CODLO, NOME, PODER, DT_INSERIR)
VALUES ('102001', 'GABINETE DO PREFEITO', '1', '04.01.2010');
INSERT INTO TABUNIDADE (CODLO, NOME, PODER, DT_INSERIR)
VALUES ('103001', 'SECRETARIA DE ADMINISTRAÇÃO E FINANÇAS', '1', '04.01.2010');
INSERT INTO TABUNIDADE (CODLO, NOME, PODER, DT_INSERIR)
VALUES ('104001', 'SECRETARIA DE EDUCAÇÃO E CULTURA', '1', '04.01.2010');
INSERT INTO TABUNIDADE (CODLO, NOME, PODER, DT_INSERIR)
VALUES ('105001', 'FUNDO MUNICIPAL DE SAÚDE', '1', '04.01.2010');
INSERT INTO TABUNIDADE (CODLO, NOME, PODER, DT_INSERIR)
VALUES ('106001', 'SECRETARIA DE INFRAESTRUTURA E SERVIÇOS URBANOS', '1', '04.01.2010');
INSERT INTO TABUNIDADE (CODLO, NOME, PODER, DT_INSERIR)
VALUES ('107001', 'SECRETARIA DE AGRICULTURA E MEIO AMBIENTE', '1', '15.03.2010');

/* -------------------------------------------------------------------
   DESORC: budget lines of the budget law, with the lines added by the
   special credits of March
   ------------------------------------------------------------------- */
INSERT INTO DESORC (EMPRESA, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV,
                    CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, VALOR)
VALUES (2, '201001', '01', '031', '0001', '2001', '3', '1', '90', '11', 480000.00);
INSERT INTO DESORC (EMPRESA, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV,
                    CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, VALOR)
VALUES (2, '201001', '01', '031', '0001', '2001', '3', '3', '90', '39', 120000.00);
INSERT INTO DESORC (EMPRESA, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV,
                    CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, VALOR)
VALUES (1, '102001', '04', '122', '0002', '2002', '3', '1', '90', '11', 210000.00);
INSERT INTO DESORC (EMPRESA, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV,
                    CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, VALOR)
VALUES (1, '102001', '04', '122', '0002', '2002', '3', '3', '90', '30', 45000.00);
INSERT INTO DESORC (EMPRESA, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV,
                    CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, VALOR)
VALUES (1, '103001', '04', '123', '0002', '2003', '3', '3', '90', '39', 95000.00);
INSERT INTO DESORC (EMPRESA, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV,
                    CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, VALOR)
VALUES (1, '104001', '12', '361', '0003', '2004', '3', '1', '90', '11', 1350000.00);
INSERT INTO DESORC (EMPRESA, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV,
                    CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, VALOR)
VALUES (1, '104001', '12', '361', '0003', '2004', '3', '3', '90', '30', 180000.00);
INSERT INTO DESORC (EMPRESA, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV,
                    CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, VALOR)
VALUES (1, '106001', '15', '452', '0005', '2006', '3', '3', '90', '39', 160000.00);
INSERT INTO DESORC (EMPRESA, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV,
                    CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, VALOR)
VALUES (1, '106001', '15', '451', '0005', '1001', '4', '4', '90', '51', 300000.00);
INSERT INTO DESORC (EMPRESA, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV,
                    CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, VALOR)
VALUES (3, '105001', '10', '301', '0004', '2005', '3', '1', '90', '11', 420000.00);
INSERT INTO DESORC (EMPRESA, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV,
                    CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, VALOR)
VALUES (3, '105001', '10', '301', '0004', '2005', '3', '3', '90', '30', 150000.00);
INSERT INTO DESORC (EMPRESA, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV,
                    CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, VALOR)
VALUES (1, '107001', '20', '122', '0006', '2007', '3', '1', '90', '11', 60000.00);
INSERT INTO DESORC (EMPRESA, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV,
                    CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, VALOR)
VALUES (1, '107001', '20', '122', '0006', '2007', '3', '3', '90', '30', 15000.00);
INSERT INTO DESORC (EMPRESA, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV,
                    CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, VALOR)
VALUES (1, '107001', '20', '606', '0006', '2008', '3', '3', '90', '32', 40000.00);
INSERT INTO DESORC (EMPRESA, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV,
                    CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, VALOR)
VALUES (1, '107001', '17', '512', '0007', '1002', '4', '4', '90', '51', 120000.00);
INSERT INTO DESORC (EMPRESA, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV,
                    CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, VALOR)
VALUES (3, '105001', '10', '301', '0004', '0002', '3', '3', '71', '70', 24000.00);

/* -------------------------------------------------------------------
   DESDIS: budget accounts (fichas) with their initial allocations;
   fichas 12 to 16 are the special credits of March
   ------------------------------------------------------------------- */
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV,
                    CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, CREDITO, DOTAC,
                    EXTRA, DT_INSERIR)
VALUES (1, 2, '201001', '01', '031', '0001', '2001', '3', '1', '90', '11', 'O', 480000.00, 'N', '04.01.2010');
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV,
                    CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, CREDITO, DOTAC,
                    EXTRA, DT_INSERIR)
VALUES (2, 2, '201001', '01', '031', '0001', '2001', '3', '3', '90', '39', 'O', 120000.00, 'N', '04.01.2010');
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV,
                    CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, CREDITO, DOTAC,
                    EXTRA, DT_INSERIR)
VALUES (3, 1, '102001', '04', '122', '0002', '2002', '3', '1', '90', '11', 'O', 210000.00, 'N', '04.01.2010');
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV,
                    CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, CREDITO, DOTAC,
                    EXTRA, DT_INSERIR)
VALUES (4, 1, '102001', '04', '122', '0002', '2002', '3', '3', '90', '30', 'O', 45000.00, 'N', '04.01.2010');
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV,
                    CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, CREDITO, DOTAC,
                    EXTRA, DT_INSERIR)
VALUES (5, 1, '103001', '04', '123', '0002', '2003', '3', '3', '90', '39', 'O', 95000.00, 'N', '04.01.2010');
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV,
                    CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, CREDITO, DOTAC,
                    EXTRA, DT_INSERIR)
VALUES (6, 1, '104001', '12', '361', '0003', '2004', '3', '1', '90', '11', 'O', 1350000.00, 'N', '04.01.2010');
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV,
                    CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, CREDITO, DOTAC,
                    EXTRA, DT_INSERIR)
VALUES (7, 1, '104001', '12', '361', '0003', '2004', '3', '3', '90', '30', 'O', 180000.00, 'N', '04.01.2010');
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV,
                    CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, CREDITO, DOTAC,
                    EXTRA, DT_INSERIR)
VALUES (8, 1, '106001', '15', '452', '0005', '2006', '3', '3', '90', '39', 'O', 160000.00, 'N', '04.01.2010');
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV,
                    CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, CREDITO, DOTAC,
                    EXTRA, DT_INSERIR)
VALUES (9, 1, '106001', '15', '451', '0005', '1001', '4', '4', '90', '51', 'O', 300000.00, 'N', '04.01.2010');
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV,
                    CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, CREDITO, DOTAC,
                    EXTRA, DT_INSERIR)
VALUES (10, 3, '105001', '10', '301', '0004', '2005', '3', '1', '90', '11', 'O', 420000.00, 'N', '04.01.2010');
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV,
                    CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, CREDITO, DOTAC,
                    EXTRA, DT_INSERIR)
VALUES (11, 3, '105001', '10', '301', '0004', '2005', '3', '3', '90', '30', 'O', 150000.00, 'N', '04.01.2010');
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV,
                    CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, CREDITO, DOTAC,
                    EXTRA, DT_INSERIR)
VALUES (12, 1, '107001', '20', '122', '0006', '2007', '3', '1', '90', '11', 'E', 60000.00, 'N', '15.03.2010');
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV,
                    CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, CREDITO, DOTAC,
                    EXTRA, DT_INSERIR)
VALUES (13, 1, '107001', '20', '122', '0006', '2007', '3', '3', '90', '30', 'E', 15000.00, 'N', '15.03.2010');
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV,
                    CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, CREDITO, DOTAC,
                    EXTRA, DT_INSERIR)
VALUES (14, 1, '107001', '20', '606', '0006', '2008', '3', '3', '90', '32', 'E', 40000.00, 'N', '15.03.2010');
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV,
                    CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, CREDITO, DOTAC,
                    EXTRA, DT_INSERIR)
VALUES (15, 1, '107001', '17', '512', '0007', '1002', '4', '4', '90', '51', 'E', 120000.00, 'N', '15.03.2010');
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV,
                    CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, CREDITO, DOTAC,
                    EXTRA, DT_INSERIR)
VALUES (16, 3, '105001', '10', '301', '0004', '0002', '3', '3', '71', '70', 'E', 24000.00, 'N', '15.03.2010');

/* -------------------------------------------------------------------
   CONPLA: general chart of accounts (synthetic accounts end in 00)
   1 revenue, 2 expense, 3 financial assets and liabilities
   ------------------------------------------------------------------- */
INSERT INTO CONPLA (BALCO, TITCO, D_C) VALUES ('100000', 'RECEITA ORÇAMENTÁRIA', 'C');
INSERT INTO CONPLA (BALCO, TITCO, D_C) VALUES ('110000', 'RECEITAS CORRENTES', 'C');
INSERT INTO CONPLA (BALCO, TITCO, D_C) VALUES ('111000', 'RECEITA TRIBUTÁRIA', 'C');
INSERT INTO CONPLA (BALCO, TITCO, D_C) VALUES ('111100', 'IMPOSTOS', 'C');
INSERT INTO CONPLA (BALCO, TITCO, D_C) VALUES ('111101', 'IMPOSTOS SOBRE O PATRIMÔNIO E A RENDA', 'C');
INSERT INTO CONPLA (BALCO, TITCO, D_C) VALUES ('200000', 'DESPESA ORÇAMENTÁRIA', 'D');
INSERT INTO CONPLA (BALCO, TITCO, D_C) VALUES ('210000', 'DESPESAS CORRENTES', 'D');
INSERT INTO CONPLA (BALCO, TITCO, D_C) VALUES ('220000', 'DESPESAS DE CAPITAL', 'D');
INSERT INTO CONPLA (BALCO, TITCO, D_C) VALUES ('300000', 'MOVIMENTAÇÃO FINANCEIRA', 'D');
INSERT INTO CONPLA (BALCO, TITCO, D_C) VALUES ('310000', 'ATIVO FINANCEIRO', 'D');
INSERT INTO CONPLA (BALCO, TITCO, D_C) VALUES ('311000', 'DISPONÍVEL', 'D');
INSERT INTO CONPLA (BALCO, TITCO, D_C) VALUES ('311100', 'CAIXA', 'D');
INSERT INTO CONPLA (BALCO, TITCO, D_C) VALUES ('311101', 'CAIXA GERAL', 'D');
INSERT INTO CONPLA (BALCO, TITCO, D_C) VALUES ('311200', 'BANCOS CONTA MOVIMENTO', 'D');
INSERT INTO CONPLA (BALCO, TITCO, D_C) VALUES ('311201', 'BANCO DO BRASIL S/A', 'D');
INSERT INTO CONPLA (BALCO, TITCO, D_C) VALUES ('311202', 'CAIXA ECONÔMICA FEDERAL', 'D');
INSERT INTO CONPLA (BALCO, TITCO, D_C) VALUES ('320000', 'PASSIVO FINANCEIRO', 'C');
INSERT INTO CONPLA (BALCO, TITCO, D_C) VALUES ('321000', 'RESTOS A PAGAR', 'C');
INSERT INTO CONPLA (BALCO, TITCO, D_C) VALUES ('321100', 'RESTOS A PAGAR PROCESSADOS', 'C');
INSERT INTO CONPLA (BALCO, TITCO, D_C) VALUES ('322000', 'DEPÓSITOS', 'C');
INSERT INTO CONPLA (BALCO, TITCO, D_C) VALUES ('322100', 'CONSIGNAÇÕES', 'C');
INSERT INTO CONPLA (BALCO, TITCO, D_C) VALUES ('322101', 'INSS - CONTRIBUIÇÃO DOS SERVIDORES', 'C');

/* -------------------------------------------------------------------
   CONPLA_FUNCAO: function and operation of the financial accounts
   ------------------------------------------------------------------- */
INSERT INTO CONPLA_FUNCAO (BALCO, FUNCAO, FUNCIONAMENTO)
VALUES ('311100', 'Registra o numerário em espécie em poder da tesouraria.',
        'Debitada pelos recebimentos em espécie; creditada pelos depósitos bancários e pagamentos em espécie.');
INSERT INTO CONPLA_FUNCAO (BALCO, FUNCAO, FUNCIONAMENTO)
VALUES ('311101', 'Registra o numerário em espécie em poder da tesouraria.',
        'Debitada pelos recebimentos em espécie; creditada pelos depósitos bancários e pagamentos em espécie.');
INSERT INTO CONPLA_FUNCAO (BALCO, FUNCAO, FUNCIONAMENTO)
VALUES ('311200', 'Registra os saldos das contas bancárias de livre movimentação.',
        'Debitada pelos depósitos e transferências recebidas; creditada pelos cheques pagos e débitos bancários.');
INSERT INTO CONPLA_FUNCAO (BALCO, FUNCAO, FUNCIONAMENTO)
VALUES ('311201', 'Registra os saldos das contas mantidas no Banco do Brasil.',
        'Debitada pelos depósitos e créditos de transferências; creditada pelos cheques compensados e débitos autorizados.');
INSERT INTO CONPLA_FUNCAO (BALCO, FUNCAO, FUNCIONAMENTO)
VALUES ('311203', 'Registra a conta vinculada ao convênio de construção de cisternas.',
        'Debitada pelos repasses do convênio e rendimentos; creditada pelos pagamentos das medições da obra.');
INSERT INTO CONPLA_FUNCAO (BALCO, FUNCAO, FUNCIONAMENTO)
VALUES ('322101', 'Registra as contribuições previdenciárias retidas dos servidores.',
        'Creditada pelas retenções em folha; debitada pelo recolhimento ao INSS.');

/* -------------------------------------------------------------------
   CONPLA_QORA: chart of accounts per entity.  The two prefeitura
   accounts of March are the cistern agreement's bank account and a new
   consignment account entered without its balance nature (defect of
   file 6).
   ------------------------------------------------------------------- */
INSERT INTO CONPLA_QORA (EMPRESA, BALCO, TITCO, D_C, DT_INSERIR)
VALUES (1, '311101', 'CAIXA GERAL', 'D', '04.01.2010');
INSERT INTO CONPLA_QORA (EMPRESA, BALCO, TITCO, D_C, DT_INSERIR)
VALUES (1, '311201', 'BANCO DO BRASIL S/A - FPM', 'D', '04.01.2010');
INSERT INTO CONPLA_QORA (EMPRESA, BALCO, TITCO, D_C, DT_INSERIR)
VALUES (1, '311202', 'CAIXA ECONÔMICA FEDERAL - ICMS', 'D', '04.01.2010');
INSERT INTO CONPLA_QORA (EMPRESA, BALCO, TITCO, D_C, DT_INSERIR)
VALUES (1, '322101', 'INSS - CONTRIBUIÇÃO DOS SERVIDORES', 'C', '04.01.2010');
INSERT INTO CONPLA_QORA (EMPRESA, BALCO, TITCO, D_C, DT_INSERIR)
VALUES (1, '311203', 'BANCO DO BRASIL S/A - CONVÊNIO CISTERNAS', 'D', '15.03.2010');
INSERT INTO CONPLA_QORA (EMPRESA, BALCO, TITCO, D_C, DT_INSERIR)
VALUES (1, '322102', 'CONSIGNAÇÃO - EMPRÉSTIMOS BANCÁRIOS', NULL, '22.03.2010');
INSERT INTO CONPLA_QORA (EMPRESA, BALCO, TITCO, D_C, DT_INSERIR)
VALUES (2, '311101', 'CAIXA GERAL', 'D', '04.01.2010');
INSERT INTO CONPLA_QORA (EMPRESA, BALCO, TITCO, D_C, DT_INSERIR)
VALUES (2, '311201', 'BANCO DO BRASIL S/A - DUODÉCIMO', 'D', '04.01.2010');
INSERT INTO CONPLA_QORA (EMPRESA, BALCO, TITCO, D_C, DT_INSERIR)
VALUES (2, '322101', 'INSS - CONTRIBUIÇÃO DOS SERVIDORES', 'C', '04.01.2010');
INSERT INTO CONPLA_QORA (EMPRESA, BALCO, TITCO, D_C, DT_INSERIR)
VALUES (3, '311101', 'CAIXA GERAL', 'D', '04.01.2010');
INSERT INTO CONPLA_QORA (EMPRESA, BALCO, TITCO, D_C, DT_INSERIR)
VALUES (3, '311201', 'BANCO DO BRASIL S/A - PAB SAÚDE', 'D', '04.01.2010');
INSERT INTO CONPLA_QORA (EMPRESA, BALCO, TITCO, D_C, DT_INSERIR)
VALUES (3, '311202', 'CAIXA ECONÔMICA FEDERAL - CONSÓRCIO DE SAÚDE', 'D', '15.03.2010');
