/*
  Demo data: public works, procurements, contracts and their suppliers of
  the prefeitura (entity 1), exercise 2010.

  March 2010:
  - the paving of Rua João Pessoa goes through a "tomada de preços" for
    works (entered 01.03, homologated 22.03), its contract is signed on
    24.03 and the work starts on 29.03;
  - a "pregão" buys food for the school meals (homologated 19.03,
    contract signed 23.03);
  - the public-lighting maintenance is contracted without procurement;
  - the fuel contract of February gets its first amendment;
  - the school reform started in 2009 is completed and accepted.
  The cisterns started in February are still being built; the square
  planned for April is registered already.

  The procurements are kept both in the suite's tables (CADLIC, PROLIC,
  CADPRO) and in the module's register (TCEPI_*), so an export with
  LICITACAO "1" lists the same procurements from the register.

  Defect left on purpose for the export's error log: supplier 4005, a
  bidder of the pregão, has her CPF typed without punctuation (file 44).

  Explicit keys (supplier codes, procurement and contract numbers) are
  in the range 4000-4999.
*/

/* -------------------------------------------------------------------
   CADOBRA: works register
   ------------------------------------------------------------------- */
INSERT INTO CADOBRA (NUMERO, ANO, EMPRESA, DATA, INCORPORAVEL, LOCALIZACAO, DESCRICAO,
                     TIPO, CATEGORIA, FONTE, ESTIMATIVA, DATAINI, DATACON, DATAREC, SITUACAO)
VALUES (5, 2009, 1, '02.09.2009', 'S', 'Rua Padre Cícero, s/n - Centro',
        'Reforma e ampliação da Escola Municipal de Ensino Fundamental "Maria das Dores Ramos", '
        || 'com construção de duas salas de aula, cozinha, despensa e banheiros adaptados, '
        || 'substituição da cobertura e das instalações elétricas e hidrossanitárias, '
        || 'pintura geral e urbanização da área externa com quadra de areia.',
        '02', '1', '1', 142000, '14.09.2009', '19.03.2010', '26.03.2010', '3');
INSERT INTO CADOBRA (NUMERO, ANO, EMPRESA, DATA, INCORPORAVEL, LOCALIZACAO, DESCRICAO,
                     TIPO, CATEGORIA, FONTE, ESTIMATIVA, DATAINI, DATACON, DATAREC, SITUACAO)
VALUES (2, 2010, 1, '28.01.2010', 'S', 'Sítios Tanques, Riacho Fundo e Lagoa do Meio - zona rural',
        'Construção de 40 cisternas de placas de 16 mil litros para famílias da zona rural (convênio cisternas)',
        '01', '1', '3', 96000, '10.02.2010', NULL, NULL, '1');
INSERT INTO CADOBRA (NUMERO, ANO, EMPRESA, DATA, INCORPORAVEL, LOCALIZACAO, DESCRICAO,
                     TIPO, CATEGORIA, FONTE, ESTIMATIVA, DATAINI, DATACON, DATAREC, SITUACAO)
VALUES (1, 2010, 1, '01.03.2010', 'S', 'Rua João Pessoa / Travessa São José - Centro',
        'Pavimentação em paralelepípedos da Rua João Pessoa e da Travessa São José (4.000 m2)',
        '01', '1', '2', 185000, '29.03.2010', NULL, NULL, '1');
INSERT INTO CADOBRA (NUMERO, ANO, EMPRESA, DATA, INCORPORAVEL, LOCALIZACAO, DESCRICAO,
                     TIPO, CATEGORIA, FONTE, ESTIMATIVA, DATAINI, DATACON, DATAREC, SITUACAO)
VALUES (3, 2010, 1, '25.03.2010', 'S', 'Praça do Centenário - Centro',
        'Construção da Praça do Centenário', '01', '1', '2', 64000, '12.04.2010', NULL, NULL, '0');

/* -------------------------------------------------------------------
   DESFOR: suppliers of the procurements and contracts
   (4005 has her CPF without punctuation: defect of file 44)
   ------------------------------------------------------------------- */
INSERT INTO DESFOR (CODIF, NOME, NOM_FANT, INSMF, ENDERE, CEPCI, UF)
VALUES (4001, 'DISTRIBUIDORA DE ALIMENTOS CARIRI LTDA', 'DISTRIBUIDORA CARIRI', '12.345.678/0001-95',
        'AV. CORONEL SANTIAGO, 410', 'MONTEIRO', 'PB');
INSERT INTO DESFOR (CODIF, NOME, NOM_FANT, INSMF, ENDERE, CEPCI, UF)
VALUES (4002, 'COMERCIAL SÃO JOSÉ DE ALIMENTOS LTDA', 'COMERCIAL SÃO JOSÉ', '23.456.789/0001-06',
        'RUA DO COMÉRCIO, 88', 'SERRA BRANCA', 'PB');
INSERT INTO DESFOR (CODIF, NOME, NOM_FANT, INSMF, ENDERE, CEPCI, UF)
VALUES (4003, 'CONSTRUTORA SERRA BRANCA LTDA', 'CONSTRUTORA SERRA BRANCA', '34.567.890/0001-17',
        'RUA PRESIDENTE KENNEDY, 1020', 'CAMPINA GRANDE', 'PB');
INSERT INTO DESFOR (CODIF, NOME, NOM_FANT, INSMF, ENDERE, CEPCI, UF)
VALUES (4004, 'JOÃO BATISTA DE SOUZA', NULL, '123.456.789-09',
        'SÍTIO LAGOA DO MEIO', 'BOA ESPERANÇA DO CARIRI', 'PB');
INSERT INTO DESFOR (CODIF, NOME, NOM_FANT, INSMF, ENDERE, CEPCI, UF)
VALUES (4005, 'MARIA JOSÉ FERREIRA DA SILVA', 'MERCEARIA BOA ESPERANÇA', '98765432100',
        'RUA JOSÉ AMÉRICO, 15', 'BOA ESPERANÇA DO CARIRI', 'PB');
INSERT INTO DESFOR (CODIF, NOME, NOM_FANT, INSMF, ENDERE, CEPCI, UF)
VALUES (4006, 'AUTO POSTO CARIRI LTDA', 'POSTO CARIRI', '56.789.012/0001-39',
        'BR-412, KM 18', 'BOA ESPERANÇA DO CARIRI', 'PB');

/* -------------------------------------------------------------------
   CADLIC, PROLIC, CADPRO: the suite's procurements, their bidders and
   the unit prices each bidder proposed
   ------------------------------------------------------------------- */
INSERT INTO CADLIC (NUMLIC, LICIT, DATAE, DTHOM, VALOR, DISCR)
VALUES ('4001/10', 'PREGAO PRESENCIAL', '01.03.2010', '19.03.2010', 24250.00,
        'Aquisição de gêneros alimentícios para a merenda escolar da rede municipal de ensino');
INSERT INTO CADLIC (NUMLIC, LICIT, DATAE, DTHOM, VALOR, DISCR)
VALUES ('4002/10', 'TOMADA DE PRECOS - Obra', '01.03.2010', '22.03.2010', 185000.00,
        'Pavimentação em paralelepípedos da Rua João Pessoa e da Travessa São José');

INSERT INTO PROLIC (NUMLIC, CODIF) VALUES ('4001/10', 4001);
INSERT INTO PROLIC (NUMLIC, CODIF) VALUES ('4001/10', 4002);
INSERT INTO PROLIC (NUMLIC, CODIF) VALUES ('4001/10', 4005);
INSERT INTO PROLIC (NUMLIC, CODIF) VALUES ('4002/10', 4003);
INSERT INTO PROLIC (NUMLIC, CODIF) VALUES ('4002/10', 4004);

INSERT INTO CADPRO (NUMLIC, CODIF, ITEM, DESCRICAO, QUANT, VAUN1)
VALUES ('4001/10', 4001, 1, 'ARROZ PARBOILIZADO TIPO 1, PACOTE DE 1 KG', 5000, 2.35);
INSERT INTO CADPRO (NUMLIC, CODIF, ITEM, DESCRICAO, QUANT, VAUN1)
VALUES ('4001/10', 4001, 2, 'FEIJÃO CARIOCA TIPO 1, PACOTE DE 1 KG', 3000, 4.10);
INSERT INTO CADPRO (NUMLIC, CODIF, ITEM, DESCRICAO, QUANT, VAUN1)
VALUES ('4001/10', 4002, 1, 'ARROZ PARBOILIZADO TIPO 1, PACOTE DE 1 KG', 5000, 2.48);
INSERT INTO CADPRO (NUMLIC, CODIF, ITEM, DESCRICAO, QUANT, VAUN1)
VALUES ('4001/10', 4002, 2, 'FEIJÃO CARIOCA TIPO 1, PACOTE DE 1 KG', 3000, 3.95);
INSERT INTO CADPRO (NUMLIC, CODIF, ITEM, DESCRICAO, QUANT, VAUN1)
VALUES ('4001/10', 4005, 1, 'ARROZ PARBOILIZADO TIPO 1, PACOTE DE 1 KG', 5000, 2.52);
INSERT INTO CADPRO (NUMLIC, CODIF, ITEM, DESCRICAO, QUANT, VAUN1)
VALUES ('4001/10', 4005, 2, 'FEIJÃO CARIOCA TIPO 1, PACOTE DE 1 KG', 3000, 4.30);
INSERT INTO CADPRO (NUMLIC, CODIF, ITEM, DESCRICAO, QUANT, VAUN1)
VALUES ('4002/10', 4003, 1, 'PAVIMENTAÇÃO EM PARALELEPÍPEDO REJUNTADO (M2)', 4000, 46.25);
INSERT INTO CADPRO (NUMLIC, CODIF, ITEM, DESCRICAO, QUANT, VAUN1)
VALUES ('4002/10', 4004, 1, 'PAVIMENTAÇÃO EM PARALELEPÍPEDO REJUNTADO (M2)', 4000, 47.90);

/* -------------------------------------------------------------------
   TCEPI_LICIT, TCEPI_PARTICIPANTES, TCEPI_PROPOSTA: the same two
   procurements in the module's register (read with LICITACAO "1"; the
   supplier file reads the participants in any case)
   ------------------------------------------------------------------- */
INSERT INTO TCEPI_LICIT (EMPRESA, NUMERO, MODALIDADE, TIPO, DATAHOMO, VALOR, PROPOSTA, DESCRICAO)
VALUES (1, '04001/2010', '0 - Pregão (Eletrônico e Press', '2 - Compras e Serviços', '19.03.2010', 24250.00, 3,
        'Aquisição de gêneros alimentícios para a merenda escolar da rede municipal de ensino');
INSERT INTO TCEPI_LICIT (EMPRESA, NUMERO, MODALIDADE, TIPO, DATAHOMO, VALOR, PROPOSTA, DESCRICAO)
VALUES (1, '04002/2010', '2 - Tomada de Preço', '1 - Obras e Serviços  de Engen', '22.03.2010', 185000.00, 2,
        'Pavimentação em paralelepípedos da Rua João Pessoa e da Travessa São José');

INSERT INTO TCEPI_PARTICIPANTES (EMPRESA, NUMERO, MODALIDADE, DOCUMENTO, NOME)
VALUES (1, '04001/2010', '0 - Pregão (Eletrônico e Press', '12.345.678/0001-95', 'DISTRIBUIDORA DE ALIMENTOS CARIRI LTDA');
INSERT INTO TCEPI_PARTICIPANTES (EMPRESA, NUMERO, MODALIDADE, DOCUMENTO, NOME)
VALUES (1, '04001/2010', '0 - Pregão (Eletrônico e Press', '23.456.789/0001-06', 'COMERCIAL SÃO JOSÉ DE ALIMENTOS LTDA');
INSERT INTO TCEPI_PARTICIPANTES (EMPRESA, NUMERO, MODALIDADE, DOCUMENTO, NOME)
VALUES (1, '04001/2010', '0 - Pregão (Eletrônico e Press', '98765432100', 'MARIA JOSÉ FERREIRA DA SILVA');
INSERT INTO TCEPI_PARTICIPANTES (EMPRESA, NUMERO, MODALIDADE, DOCUMENTO, NOME)
VALUES (1, '04002/2010', '2 - Tomada de Preço', '34.567.890/0001-17', 'CONSTRUTORA SERRA BRANCA LTDA');
INSERT INTO TCEPI_PARTICIPANTES (EMPRESA, NUMERO, MODALIDADE, DOCUMENTO, NOME)
VALUES (1, '04002/2010', '2 - Tomada de Preço', '123.456.789-09', 'JOÃO BATISTA DE SOUZA');

INSERT INTO TCEPI_PROPOSTA (EMPRESA, NUMERO, MODALIDADE, DOCUMENTO, VALOR, SITUACAO)
VALUES (1, '04001/2010', '0 - Pregão (Eletrônico e Press', '12.345.678/0001-95', 24050.00, '2');
INSERT INTO TCEPI_PROPOSTA (EMPRESA, NUMERO, MODALIDADE, DOCUMENTO, VALOR, SITUACAO)
VALUES (1, '04001/2010', '0 - Pregão (Eletrônico e Press', '23.456.789/0001-06', 24250.00, '1');
INSERT INTO TCEPI_PROPOSTA (EMPRESA, NUMERO, MODALIDADE, DOCUMENTO, VALOR, SITUACAO)
VALUES (1, '04001/2010', '0 - Pregão (Eletrônico e Press', '98765432100', 25500.00, '2');
INSERT INTO TCEPI_PROPOSTA (EMPRESA, NUMERO, MODALIDADE, DOCUMENTO, VALOR, SITUACAO)
VALUES (1, '04002/2010', '2 - Tomada de Preço', '34.567.890/0001-17', 185000.00, '1');
INSERT INTO TCEPI_PROPOSTA (EMPRESA, NUMERO, MODALIDADE, DOCUMENTO, VALOR, SITUACAO)
VALUES (1, '04002/2010', '2 - Tomada de Preço', '123.456.789-09', 191600.00, '2');

/* -------------------------------------------------------------------
   CONTRATOS, CONTRATOSADITAMENTO: contracts and amendments
   ------------------------------------------------------------------- */
INSERT INTO CONTRATOS (CODIGO, CODIF, DTASSI, VIGENI, VIGENF, NPROLI, VALCON, OBJETO)
VALUES ('4004', 4006, '05.02.2010', '05.02.2010', '31.12.2010', NULL, 36000.00,
        'Fornecimento parcelado de óleo diesel e gasolina comum para a frota municipal');
INSERT INTO CONTRATOS (CODIGO, CODIF, DTASSI, VIGENI, VIGENF, NPROLI, VALCON, OBJETO)
VALUES ('4003', 4004, '10.03.2010', '10.03.2010', '31.12.2010', NULL, 7200.00,
        'Prestação de serviços de manutenção da iluminação pública da sede do Município');
INSERT INTO CONTRATOS (CODIGO, CODIF, DTASSI, VIGENI, VIGENF, NPROLI, VALCON, OBJETO)
VALUES ('4001', 4002, '23.03.2010', '23.03.2010', '31.12.2010', '4001/10', 24250.00,
        'Fornecimento de gêneros alimentícios para a merenda escolar - Pregão 4001/2010');
INSERT INTO CONTRATOS (CODIGO, CODIF, DTASSI, VIGENI, VIGENF, NPROLI, VALCON, OBJETO)
VALUES ('4002', 4003, '24.03.2010', '25.03.2010', '24.09.2010', '4002/10', 185000.00,
        'Execução da pavimentação em paralelepípedos da Rua João Pessoa e da Travessa São José');

INSERT INTO CONTRATOSADITAMENTO (CONTRATO, TERMO, DTLAN, DESCRICAO, VALOR)
VALUES ('4004', 1, '16.03.2010', 'Acréscimo de 25% no fornecimento de óleo diesel (art. 65 da Lei 8.666/93)',
        9000.00);
