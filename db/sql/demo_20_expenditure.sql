/*
  Demo data: budget expenditure of March 2010 (commitments, a reversal,
  liquidations, payments from the bank and from cash, a returned cheque,
  withholdings) and the prior-year payables of 2009 (a cancellation, a
  payment, its reversal and the payment again, a withholding).

  Payments use the bank and cash accounts and the withholdings the revenue
  accounts of demo_10_bankbudget.sql (cash 10010-1, Banco do Brasil FPM
  10011-2, cisterns agreement 10013-9; IRRF 1002, ISS 1003), so load this
  script after it.  Every payment order of March has its payment shares.

  Defects and special cases left on purpose for the export of March 2010:
  - creditor 2003 has no CPF/CNPJ: its commitment 103 is reported in the
    error log and written with the creditor code;
  - the cisterns agreement's funding source has no court code yet, so its
    payment carries the funding source 99.

  Load after demo.sql and demo_10_bankbudget.sql.
*/

/* -------------------------------------------------------------------
   DESFOR: creditors of the month
   ------------------------------------------------------------------- */
INSERT INTO DESFOR (CODIF, NOME, NOM_FANT, INSMF, ENDERE, CEPCI, UF)
VALUES (2001, 'LIMPA CARIRI SERVIÇOS URBANOS LTDA', 'LIMPA CARIRI', '45.678.901/0001-28',
        'RUA DA AURORA, 77', 'BOA ESPERANÇA DO CARIRI', 'PB');
INSERT INTO DESFOR (CODIF, NOME, NOM_FANT, INSMF, ENDERE, CEPCI, UF)
VALUES (2002, 'GRÁFICA E PAPELARIA MONTEIRO LTDA', 'PAPELARIA MONTEIRO', '56.789.012/0001-39',
        'AV. CORONEL SANTIAGO, 215', 'MONTEIRO', 'PB');
INSERT INTO DESFOR (CODIF, NOME, NOM_FANT, INSMF, ENDERE, CEPCI, UF)
VALUES (2003, 'ANTÔNIO CARLOS PEREIRA', NULL, NULL,
        'SÍTIO CACIMBA NOVA', 'BOA ESPERANÇA DO CARIRI', 'PB');
INSERT INTO DESFOR (CODIF, NOME, NOM_FANT, INSMF, ENDERE, CEPCI, UF)
VALUES (2004, 'CONSTRUTORA BOA ESPERANÇA LTDA', 'CONSTRUTORA BOA ESPERANÇA', '67.890.123/0001-40',
        'RUA JOÃO PESSOA, 310', 'BOA ESPERANÇA DO CARIRI', 'PB');

/* -------------------------------------------------------------------
   VINCODIGO: funding sources of the commitments; the cisterns agreement
   (source 24, like its bank account) is not related to a court code yet
   ------------------------------------------------------------------- */
UPDATE OR INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCODIGO_TCE)
VALUES ('001', '001', 'RECURSOS ORDINÁRIOS', '01') MATCHING (VINGRUPO, VINCODIGO);
UPDATE OR INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCODIGO_TCE)
VALUES ('002', '024', 'CONVÊNIO MDS - CISTERNAS DE PLACAS', NULL) MATCHING (VINGRUPO, VINCODIGO);

/* -------------------------------------------------------------------
   DESDIS: the prefeitura's prior-year payables account (restos a pagar
   processados of 2009), an extra-budget account related to the court's
   "Restos a Pagar"
   ------------------------------------------------------------------- */
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, BALCO, BALCO_TCE, EXP_TCE, EXTRA, DOTAC, DT_INSERIR)
VALUES (2001, 1, '103001', '321100', '20000010', 'S', 'S', 0.00, '04.01.2010');

/* -------------------------------------------------------------------
   DESPES: commitments of March 2010
   101 urban cleaning (global, pregão 3/10, a long description)
   102 office material (dispensa 12: the year comes from the number before)
   103 food for the seed distribution, creditor without CPF (defect)
   104 partial reversal of 103
   105 cisterns (estimated, concorrência 1/2010, agreement funds)
   ------------------------------------------------------------------- */
INSERT INTO DESPES (PKEMP, FICHA, CODIF, NEMPG, TPEM, DATAE, VADEM, CATEGORIA, GRUPO, MODALIDADE,
                    ELEMENTO, DESDOBRO, LICIT, NUMLIC, PRODU, DOCUM, VINGRUPO, VINCODIGO)
VALUES (2001, 8, 2001, 101, 'GL', '01.03.2010', 12000.00, '3', '3', '90', '39', '79',
        'PREGÃO PRESENCIAL', '3/10',
        'Prestação de serviços de limpeza urbana na sede do Município, compreendendo varrição manual de vias e logradouros públicos, capina, roçagem e pintura de meio-fio, coleta e transporte dos resíduos sólidos domiciliares até o lixão municipal, durante os meses de março a maio de 2010, conforme contrato nº 012/2010 e termo de referência do pregão.',
        'CT 012/2010', '001', '001');
INSERT INTO DESPES (PKEMP, FICHA, CODIF, NEMPG, TPEM, DATAE, VADEM, CATEGORIA, GRUPO, MODALIDADE,
                    ELEMENTO, DESDOBRO, LICIT, NUMLIC, PRODU, DTLIQ, DOCUM, VINGRUPO, VINCODIGO)
VALUES (2002, 4, 2002, 102, 'OR', '04.03.2010', 1850.00, '3', '3', '90', '30', '16',
        'DISPENSA DE LICITAÇÃO', '12',
        'Aquisição de material de expediente para o Gabinete do Prefeito.',
        '10.03.2010', 'NF 1290', '001', '001');
INSERT INTO DESPES (PKEMP, FICHA, CODIF, NEMPG, TPEM, DATAE, VADEM, CATEGORIA, GRUPO, MODALIDADE,
                    ELEMENTO, DESDOBRO, LICIT, NUMLIC, PRODU, VINGRUPO, VINCODIGO)
VALUES (2003, 13, 2003, 103, 'OR', '16.03.2010', 900.00, '3', '3', '90', '30', '07',
        'DISPENSA DE LICITAÇÃO', NULL, NULL, '001', '001');
INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, CODIF, NEMPG, TPEM, DATAE, VADEM, CATEGORIA, GRUPO,
                    MODALIDADE, ELEMENTO, DESDOBRO, LICIT, PRODU, VINGRUPO, VINCODIGO)
VALUES (2004, 2003, 13, 2003, 104, 'OR', '25.03.2010', -150.00, '3', '3', '90', '30', '07',
        'DISPENSA DE LICITAÇÃO',
        'Anulação parcial do empenho 103: quantidade entregue menor que a empenhada.', '001', '001');
INSERT INTO DESPES (PKEMP, FICHA, CODIF, NEMPG, TPEM, DATAE, VADEM, CATEGORIA, GRUPO, MODALIDADE,
                    ELEMENTO, DESDOBRO, LICIT, NUMLIC, PRODU, DTLIQ, DOCUM, VINGRUPO, VINCODIGO)
VALUES (2005, 15, 2004, 105, 'ES', '22.03.2010', 45000.00, '4', '4', '90', '51', '00',
        'CONCORRÊNCIA PÚBLICA', '1/2010',
        'Construção de 30 cisternas de placas de 16 mil litros na zona rural (convênio MDS).',
        '26.03.2010', 'BM 01', '002', '024');

/* The urban cleaning is liquidated by monthly invoices. */
INSERT INTO DESSUB (PKEMP, NUMSUB, DOC, DATAE, DTLIQ, VALOR)
VALUES (2001, 1, 'NF 000457', '15.03.2010', '15.03.2010', 4000.00);

/* -------------------------------------------------------------------
   DESPES: prior-year payables of 2009 on account 2001
   845 paving of 2009, partly cancelled in March, paid by cheque, the
       cheque returned and paid again
   912 printing services of 2009, paid from cash with ISS withheld
   106 the cancellation of part of 845
   ------------------------------------------------------------------- */
INSERT INTO DESPES (PKEMP, FICHA, CODIF, NEMPG, TPEM, DATAE, VADEM, CATEGORIA, GRUPO, MODALIDADE,
                    ELEMENTO, DESDOBRO, PRODU, DTLIQ, DOCUM, VINGRUPO, VINCODIGO, CODLO_ANT)
VALUES (2011, 2001, 2004, 845, 'GL', '14.10.2009', 8000.00, '4', '4', '90', '51', '00',
        'Pavimentação em paralelepípedos da Rua São Sebastião (exercício de 2009).',
        '20.11.2009', 'BM 03/2009', '001', '001', '106001');
INSERT INTO DESPES (PKEMP, FICHA, CODIF, NEMPG, TPEM, DATAE, VADEM, CATEGORIA, GRUPO, MODALIDADE,
                    ELEMENTO, DESDOBRO, PRODU, DTLIQ, DOCUM, VINGRUPO, VINCODIGO, CODLO_ANT)
VALUES (2013, 2001, 2002, 912, 'OR', '03.12.2009', 3200.00, '3', '3', '90', '39', '63',
        'Serviços gráficos: impressão de carnês do IPTU 2010.',
        '15.12.2009', 'NF 1187', '001', '001', '102001');
INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, CODIF, NEMPG, TPEM, DATAE, VADEM, PRODU, VINGRUPO,
                    VINCODIGO, CODLO_ANT)
VALUES (2012, 2011, 2001, 2004, 106, 'GL', '18.03.2010', -1500.00,
        'Cancelamento de restos a pagar: trecho da obra não executado.', '001', '001', '106001');

/* -------------------------------------------------------------------
   ORDPAG and RATEIO_PAGAMENTO: payment orders of March and their shares
   ------------------------------------------------------------------- */
/* Urban cleaning, first invoice: cheque, and the IRRF withheld. */
INSERT INTO ORDPAG (ORDPG, EMPRESA, DTPAG, COMP, CONTA, CHEQN, VALOR, HISTOR)
VALUES (2001, 1, '19.03.2010', 'S', '10011-2', '850123', 4000.00, 'PAGAMENTO DA NF 000457 - LIMPEZA URBANA');
INSERT INTO RATEIO_PAGAMENTO (ORDPG, ITEM, PKEMP, NEMPG, NUMSUB, DESCO, ANULA, CONTA, CHEQN, VALOR, DTLAN, EMPRESA)
VALUES (2001, 1, 2001, 101, 1, 0.00, 'N', '10011-2', '850123', 3940.00, '19.03.2010', 1);
INSERT INTO RATEIO_PAGAMENTO (ORDPG, ITEM, PKEMP, NEMPG, NUMSUB, DESCO, ANULA, CONTA, CHEQN, VALOR, DTLAN, EMPRESA)
VALUES (2001, 2, 2001, 101, 1, 60.00, 'N', '10011-2', 'DESCONTO', 60.00, '19.03.2010', 1);

/* Office material, paid from cash. */
INSERT INTO ORDPAG (ORDPG, EMPRESA, DTPAG, COMP, CONTA, CHEQN, VALOR, HISTOR)
VALUES (2002, 1, '12.03.2010', 'S', '10010-1', NULL, 1850.00, 'PAGAMENTO DA NF 1290 - MATERIAL DE EXPEDIENTE');
INSERT INTO RATEIO_PAGAMENTO (ORDPG, ITEM, PKEMP, NEMPG, NUMSUB, DESCO, ANULA, CONTA, CHEQN, VALOR, DTLAN, EMPRESA)
VALUES (2002, 1, 2002, 102, 0, 0.00, 'N', '10010-1', NULL, 1850.00, '12.03.2010', 1);

/* Cisterns, first measurement, from the agreement's account; the cheque
   was returned and the payment reversed. */
INSERT INTO ORDPAG (ORDPG, EMPRESA, DTPAG, COMP, CONTA, CHEQN, VALOR, HISTOR)
VALUES (2003, 1, '26.03.2010', 'S', '10013-9', '000031', 20000.00, 'PAGAMENTO DO BM 01 - CISTERNAS');
INSERT INTO RATEIO_PAGAMENTO (ORDPG, ITEM, PKEMP, NEMPG, NUMSUB, DESCO, ANULA, CONTA, CHEQN, VALOR, DTLAN, EMPRESA)
VALUES (2003, 1, 2005, 105, 0, 0.00, 'N', '10013-9', '000031', 20000.00, '26.03.2010', 1);
INSERT INTO ORDPAG (ORDPG, EMPRESA, DTPAG, COMP, CONTA, CHEQN, VALOR, HISTOR)
VALUES (2004, 1, '30.03.2010', 'S', '10013-9', '000031', -20000.00, 'ESTORNO DO PAGAMENTO DO BM 01 - CHEQUE DEVOLVIDO');
INSERT INTO RATEIO_PAGAMENTO (ORDPG, ITEM, PKEMP, NEMPG, NUMSUB, DESCO, ANULA, CONTA, CHEQN, VALOR, DTLAN, EMPRESA)
VALUES (2004, 1, 2005, 105, 0, 0.00, 'S', '10013-9', '000031', -20000.00, '30.03.2010', 1);

/* Prior-year paving: paid, cheque returned, paid again. */
INSERT INTO ORDPAG (ORDPG, EMPRESA, DTPAG, COMP, CONTA, CHEQN, VALOR, HISTOR)
VALUES (2005, 1, '19.03.2010', 'S', '10011-2', '850124', 6500.00, 'PAGAMENTO DE RESTOS A PAGAR - EMPENHO 845/2009');
INSERT INTO RATEIO_PAGAMENTO (ORDPG, ITEM, PKEMP, NEMPG, NUMSUB, DESCO, ANULA, CONTA, CHEQN, VALOR, DTLAN, EMPRESA)
VALUES (2005, 1, 2011, 845, 0, 0.00, 'N', '10011-2', '850124', 6500.00, '19.03.2010', 1);
INSERT INTO ORDPAG (ORDPG, EMPRESA, DTPAG, COMP, CONTA, CHEQN, VALOR, HISTOR)
VALUES (2006, 1, '24.03.2010', 'S', '10011-2', '850124', -6500.00, 'ESTORNO - CHEQUE 850124 DEVOLVIDO');
INSERT INTO RATEIO_PAGAMENTO (ORDPG, ITEM, PKEMP, NEMPG, NUMSUB, DESCO, ANULA, CONTA, CHEQN, VALOR, DTLAN, EMPRESA)
VALUES (2006, 1, 2011, 845, 0, 0.00, 'S', '10011-2', '850124', -6500.00, '24.03.2010', 1);
INSERT INTO ORDPAG (ORDPG, EMPRESA, DTPAG, COMP, CONTA, CHEQN, VALOR, HISTOR)
VALUES (2007, 1, '26.03.2010', 'S', '10011-2', '850131', 6500.00, 'PAGAMENTO DE RESTOS A PAGAR - EMPENHO 845/2009');
INSERT INTO RATEIO_PAGAMENTO (ORDPG, ITEM, PKEMP, NEMPG, NUMSUB, DESCO, ANULA, CONTA, CHEQN, VALOR, DTLAN, EMPRESA)
VALUES (2007, 1, 2011, 845, 0, 0.00, 'N', '10011-2', '850131', 6500.00, '26.03.2010', 1);

/* Prior-year printing services: from cash, ISS withheld. */
INSERT INTO ORDPAG (ORDPG, EMPRESA, DTPAG, COMP, CONTA, CHEQN, VALOR, HISTOR)
VALUES (2008, 1, '10.03.2010', 'S', '10010-1', NULL, 3200.00, 'PAGAMENTO DE RESTOS A PAGAR - EMPENHO 912/2009');
INSERT INTO RATEIO_PAGAMENTO (ORDPG, ITEM, PKEMP, NEMPG, NUMSUB, DESCO, ANULA, CONTA, CHEQN, VALOR, DTLAN, EMPRESA)
VALUES (2008, 1, 2013, 912, 0, 0.00, 'N', '10010-1', NULL, 3040.00, '10.03.2010', 1);
INSERT INTO RATEIO_PAGAMENTO (ORDPG, ITEM, PKEMP, NEMPG, NUMSUB, DESCO, ANULA, CONTA, CHEQN, VALOR, DTLAN, EMPRESA)
VALUES (2008, 2, 2013, 912, 0, 160.00, 'N', '10010-1', 'DESCONTO', 160.00, '10.03.2010', 1);

/* -------------------------------------------------------------------
   RECEIT: the amounts withheld, credited to the IRRF and ISS revenues
   ------------------------------------------------------------------- */
INSERT INTO RECEIT (FICHA, DTLAN, VAREC, PKEMP, NUMSUB, HISTOR)
VALUES (1002, '19.03.2010', 60.00, 2001, 1, 'IRRF RETIDO - NF 000457 LIMPA CARIRI');
INSERT INTO RECEIT (FICHA, DTLAN, VAREC, PKEMP, NUMSUB, HISTOR)
VALUES (1003, '10.03.2010', 160.00, 2013, NULL, 'ISS RETIDO - NF 1187 GRÁFICA MONTEIRO');
