/*
  Accounting database of one exercise, as far as the SAGRES module uses it.

  Run against an empty database whose default character set is WIN1252
  (dialect 3).  Statements end with ";"; procedure and trigger bodies are
  wrapped in SET TERM like isql does.  No CREATE DATABASE, CONNECT or
  COMMIT here: the caller decides about the database and the transaction.

  Conventions kept throughout:
  - dates are DATE, money is exact NUMERIC(15,2) (NUMERIC(18,2) for sums
    returned by procedures);
  - codes compared with quoted texts, cut with SUBSTRING or matched with
    LIKE are text; "S"/"N" marks are CHAR(1);
  - accounting codes (BALCO) are VARCHAR(14): the suite stores six digits,
    some registers keep them with dots;
  - surrogate keys are numbered by a sequence and a BEFORE INSERT trigger,
    so a row can be inserted without naming them (an explicit value is kept
    and moves the sequence past it);
  - only the primary-key columns are NOT NULL, so rows can be loaded with
    whatever subset of columns a test or an import has at hand;
  - a few tables must NOT carry certain column names, because statements of
    the module name those columns unqualified over joins (ORDPAG has no ID,
    DESCON no GRUPO, PPATABPROGRAMAS no DT_INSERIR, RECTAB and TABUNIDADE
    no BALCO).
*/

/* ===================================================================
   Client and entities
   =================================================================== */

/* The municipality's single client record: exercise year, names shown in
   the windows and reports, and the maintenance lock read on errors. */
CREATE TABLE CADCLI (
  MEXER       VARCHAR(4),
  CLNT1       VARCHAR(80),
  SECN        VARCHAR(60),
  ENDERE      VARCHAR(80),
  CIDADE      VARCHAR(40),
  UF          CHAR(2),
  CGC         VARCHAR(18),
  BLOQBANCO   CHAR(1) DEFAULT 'N',
  BLOQNOME    VARCHAR(30),
  BLOQMSG     VARCHAR(250)
);

/* Accounting entities (prefeitura, câmara, funds).  CODAUDESP is the
   managing-unit code the audit court gives the entity. */
CREATE TABLE TABEMPRESA (
  EMPRESA     INTEGER NOT NULL,
  NOME        VARCHAR(80),
  CODAUDESP   INTEGER,
  CONSTRAINT PK_TABEMPRESA PRIMARY KEY (EMPRESA)
);

/* ===================================================================
   Planning: plan and guidelines laws, programmes, actions, units
   =================================================================== */

/* Laws of the multi-year plan (MODULO 'PPA') and of the budget guidelines
   (MODULO 'LDO').  TIPO_LANC 'NV' is the law that created the plan; later
   amendments get other kinds.  One 'NV' row per module is expected, the
   export reads it with a singleton sub-select. */
CREATE TABLE PPA_CADASTRO (
  PKPPA       INTEGER NOT NULL,
  MODULO      VARCHAR(5),
  TIPO_LANC   VARCHAR(2),
  LEI         INTEGER,
  DTAPROV     DATE,
  PERIODO     VARCHAR(9),
  EMENTA      VARCHAR(250),
  CONSTRAINT PK_PPA_CADASTRO PRIMARY KEY (PKPPA)
);

/* Programmes of the multi-year plan with their objectives. */
CREATE TABLE PPATABPROGRAMAS (
  PROGRAMA    VARCHAR(4) NOT NULL,
  NOME        VARCHAR(150),
  OBJETIVOS   VARCHAR(2000),
  PUBLICO_ALVO VARCHAR(500),
  CONSTRAINT PK_PPATABPROGRAMAS PRIMARY KEY (PROGRAMA)
);

/* Programmes of the budget.  DT_INSERIR is the month in which the
   programme is sent to the audit court. */
CREATE TABLE TABPROGRAMA (
  PROGRAMA    VARCHAR(4) NOT NULL,
  NOME        VARCHAR(150),
  DT_INSERIR  DATE,
  CONSTRAINT PK_TABPROGRAMA PRIMARY KEY (PROGRAMA)
);

/* Actions (projects 1xxx, activities 2xxx, special operations 0xxx). */
CREATE TABLE TABPROJATIV (
  PROJATIV    VARCHAR(4) NOT NULL,
  NOME        VARCHAR(150),
  DT_INSERIR  DATE,
  CONSTRAINT PK_TABPROJATIV PRIMARY KEY (PROJATIV)
);

/* Budget units.  CODLO: power digit followed by the five-digit unit code
   (organ and unit) the court knows; PODER repeats the power for reports.
   Extra-budget expense items also borrow their names from here (their
   CODLO is the item's code). */
CREATE TABLE TABUNIDADE (
  CODLO       VARCHAR(7) NOT NULL,
  NOME        VARCHAR(80),
  PODER       VARCHAR(2),
  DT_INSERIR  DATE,
  CONSTRAINT PK_TABUNIDADE PRIMARY KEY (CODLO)
);

/* Expense budget as approved by the budget law, one row per budget line. */
CREATE TABLE DESORC (
  PKORC       INTEGER NOT NULL,
  EMPRESA     INTEGER,
  CODLO       VARCHAR(7),
  FUNCAO      VARCHAR(2),
  SUBFUNCAO   VARCHAR(3),
  PROGRAMA    VARCHAR(4),
  PROJATIV    VARCHAR(4),
  CATEGORIA   VARCHAR(1),
  GRUPO       VARCHAR(1),
  MODALIDADE  VARCHAR(2),
  ELEMENTO    VARCHAR(2),
  VALOR       NUMERIC(15,2),
  CONSTRAINT PK_DESORC PRIMARY KEY (PKORC)
);

CREATE INDEX IX_DESORC_CODLO ON DESORC (CODLO);
CREATE INDEX IX_DESORC_PROJATIV ON DESORC (PROJATIV);

/* ===================================================================
   Budget and extra-budget accounts ("fichas")
   =================================================================== */

/* Expense accounts per entity.  EXTRA 'N': budget line with its
   classification and initial allocation DOTAC; EXTRA 'S': extra-budget
   expense item (CODLO then names a TABUNIDADE row holding its name).
   BALCO is the accounting account (3211... for prior-year payables);
   BALCO_TCE / EXP_TCE are the court code and export mark kept by the
   relationship editor. */
CREATE TABLE DESDIS (
  FICHA       INTEGER NOT NULL,
  EMPRESA     INTEGER,
  CODLO       VARCHAR(7),
  FUNCAO      VARCHAR(2),
  SUBFUNCAO   VARCHAR(3),
  PROGRAMA    VARCHAR(4),
  PROJATIV    VARCHAR(4),
  CATEGORIA   VARCHAR(1),
  GRUPO       VARCHAR(1),
  MODALIDADE  VARCHAR(2),
  ELEMENTO    VARCHAR(2),
  CREDITO     VARCHAR(2),
  DOTAC       NUMERIC(15,2),
  EXTRA       CHAR(1),
  BALCO       VARCHAR(14),
  BALCO_TCE   VARCHAR(18),
  EXP_TCE     CHAR(1),
  DT_INSERIR  DATE,
  CONSTRAINT PK_DESDIS PRIMARY KEY (FICHA)
);

CREATE INDEX IX_DESDIS_CODLO ON DESDIS (CODLO);
CREATE INDEX IX_DESDIS_BALCO ON DESDIS (BALCO);

/* Revenue code table.  CODRE is dotted, e.g. 1112.02.00.00: four single
   digit levels, then two-digit levels; the first ten characters are the
   sixth level. */
CREATE TABLE RECTAB (
  CODRE       VARCHAR(13) NOT NULL,
  NOMRE       VARCHAR(80),
  CONSTRAINT PK_RECTAB PRIMARY KEY (CODRE)
);

/* Revenue accounts per entity.  EXTRA 'N': budget revenue with its initial
   forecast ORCADA; EXTRA 'S': extra-budget revenue item.  BALCO_TCE /
   EXP_TCE as in DESDIS. */
CREATE TABLE RECDIS (
  FICHA       INTEGER NOT NULL,
  EMPRESA     INTEGER,
  CODRE       VARCHAR(13),
  BALCO       VARCHAR(14),
  BALCO_TCE   VARCHAR(18),
  EXP_TCE     CHAR(1),
  EXTRA       CHAR(1),
  ORCADA      NUMERIC(15,2) DEFAULT 0,
  CONSTRAINT PK_RECDIS PRIMARY KEY (FICHA)
);

CREATE INDEX IX_RECDIS_CODRE ON RECDIS (CODRE);

/* Decrees that open additional credits, with the authorising law. */
CREATE TABLE CADDECRETO (
  DECRETO     VARCHAR(10) NOT NULL,
  LEI         VARCHAR(10),
  DTLAN       DATE,
  EMENTA      VARCHAR(250),
  CONSTRAINT PK_CADDECRETO PRIMARY KEY (DECRETO)
);

/* Budget changes per expense account.  IE is the kind of change, "1" to
   "5" (supplementation, reduction, special and extraordinary credits,
   transfers); VALOR is positive for additions, negative for reductions. */
CREATE TABLE DESALD (
  PKALD       INTEGER NOT NULL,
  FICHA       INTEGER,
  DECRETO     VARCHAR(10),
  IE          VARCHAR(2),
  VALOR       NUMERIC(15,2),
  DTLAN       DATE,
  CONSTRAINT PK_DESALD PRIMARY KEY (PKALD)
);

CREATE INDEX IX_DESALD_FICHA ON DESALD (FICHA);
CREATE INDEX IX_DESALD_DTLAN ON DESALD (DTLAN);

/* ===================================================================
   Creditors, funding sources, commitments and payments
   =================================================================== */

/* Creditors and suppliers.  INSMF is the CPF/CNPJ with its punctuation
   (14 characters for a CPF, 18 for a CNPJ). */
CREATE TABLE DESFOR (
  CODIF       INTEGER NOT NULL,
  NOME        VARCHAR(80),
  NOM_FANT    VARCHAR(80),
  INSMF       VARCHAR(18),
  ENDERE      VARCHAR(80),
  CEPCI       VARCHAR(30),
  UF          CHAR(2),
  CONSTRAINT PK_DESFOR PRIMARY KEY (CODIF)
);

CREATE INDEX IX_DESFOR_INSMF ON DESFOR (INSMF);

/* Funding sources: group and code, and the court's code for them. */
CREATE TABLE VINCODIGO (
  VINGRUPO      VARCHAR(3) NOT NULL,
  VINCODIGO     VARCHAR(3) NOT NULL,
  VINCODIGONOME VARCHAR(40),
  VINCODIGO_TCE VARCHAR(4),
  CONSTRAINT PK_VINCODIGO PRIMARY KEY (VINGRUPO, VINCODIGO)
);

/* Public works register. */
CREATE TABLE CADOBRA (
  SEQUENCIAL    INTEGER NOT NULL,
  NUMERO        INTEGER,
  ANO           INTEGER,
  EMPRESA       INTEGER,
  DATA          DATE,
  INCORPORAVEL  CHAR(1),
  LOCALIZACAO   VARCHAR(150),
  DESCRICAO     VARCHAR(500),
  TIPO          VARCHAR(2),
  CATEGORIA     VARCHAR(1),
  FONTE         VARCHAR(1),
  ESTIMATIVA    INTEGER,
  DATAINI       DATE,
  DATACON       DATE,
  DATAREC       DATE,
  SITUACAO      VARCHAR(1),
  CONSTRAINT PK_CADOBRA PRIMARY KEY (SEQUENCIAL)
);

/* Commitments (empenhos).  A reversal is a row with negative VADEM whose
   PKEMPA points to the commitment it reverses.  DTLIQ is the liquidation
   date of a commitment liquidated as a whole; partial liquidations are
   DESSUB rows.  Prior-year payables are carried here on extra-budget
   accounts, with CODLO_ANT the unit of their year of origin. */
CREATE TABLE DESPES (
  PKEMP       INTEGER NOT NULL,
  PKEMPA      INTEGER,
  FICHA       INTEGER,
  CODIF       INTEGER,
  NEMPG       INTEGER,
  TPEM        VARCHAR(2),
  DATAE       DATE,
  VADEM       NUMERIC(15,2),
  CATEGORIA   VARCHAR(1),
  GRUPO       VARCHAR(1),
  MODALIDADE  VARCHAR(2),
  ELEMENTO    VARCHAR(2),
  DESDOBRO    VARCHAR(2),
  LICIT       VARCHAR(60),
  NUMLIC      VARCHAR(20),
  PRODU       VARCHAR(2000),
  DTLIQ       DATE,
  CODOBRA     INTEGER,
  DOCUM       VARCHAR(20),
  VINGRUPO    VARCHAR(3),
  VINCODIGO   VARCHAR(3),
  CODLO_ANT   VARCHAR(7),
  CONTRATO    VARCHAR(10),
  CONSTRAINT PK_DESPES PRIMARY KEY (PKEMP)
);

CREATE INDEX IX_DESPES_FICHA ON DESPES (FICHA);
CREATE INDEX IX_DESPES_DATAE ON DESPES (DATAE);
CREATE INDEX IX_DESPES_PKEMPA ON DESPES (PKEMPA);
CREATE INDEX IX_DESPES_CODIF ON DESPES (CODIF);
CREATE INDEX IX_DESPES_CONTRATO ON DESPES (CONTRATO);

/* Sub-commitments: partial liquidations of a commitment, each with its
   invoice DOC.  NUMSUB counts from 1 within the commitment and is given
   by the trigger below when not supplied. */
CREATE TABLE DESSUB (
  PKEMP       INTEGER NOT NULL,
  NUMSUB      INTEGER NOT NULL,
  DOC         VARCHAR(20),
  DATAE       DATE,
  DTLIQ       DATE,
  VALOR       NUMERIC(15,2),
  CONSTRAINT PK_DESSUB PRIMARY KEY (PKEMP, NUMSUB)
);

SET TERM ^ ;

CREATE TRIGGER DESSUB_BI FOR DESSUB
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  IF (NEW.NUMSUB IS NULL) THEN
    SELECT COALESCE(MAX(S.NUMSUB), 0) + 1 FROM DESSUB S
     WHERE S.PKEMP = NEW.PKEMP
      INTO NEW.NUMSUB;
END^

SET TERM ; ^

/* Payment orders.  COMP 'S': payment of commitments, split per commitment
   in RATEIO_PAGAMENTO; COMP 'N': payment without commitment (extra-budget
   expense), charged directly to the expense account FICHA.
   No column named ID here: the module joins this table with
   RATEIO_PAGAMENTO and tests that table's ID unqualified. */
CREATE TABLE ORDPAG (
  ORDPG       INTEGER NOT NULL,
  EMPRESA     INTEGER,
  DTPAG       DATE,
  COMP        CHAR(1),
  FICHA       INTEGER,
  CONTA       VARCHAR(12),
  CHEQN       VARCHAR(15),
  VALOR       NUMERIC(15,2),
  HISTOR      VARCHAR(250),
  CONSTRAINT PK_ORDPAG PRIMARY KEY (ORDPG)
);

CREATE INDEX IX_ORDPAG_DTPAG ON ORDPAG (DTPAG);

/* Payment shares: one line per commitment (and sub-commitment NUMSUB, 0
   for the commitment itself) paid by a payment order.  VALOR is negative
   for a reversal; CHEQN 'DESCONTO' marks the share settled by withholding. */
CREATE TABLE RATEIO_PAGAMENTO (
  ID          INTEGER NOT NULL,
  ORDPG       INTEGER,
  ITEM        INTEGER,
  PKEMP       INTEGER,
  NEMPG       INTEGER,
  NUMSUB      INTEGER DEFAULT 0,
  DESCO       NUMERIC(15,2),
  ANULA       CHAR(1),
  CONTA       VARCHAR(12),
  CHEQN       VARCHAR(15),
  VALOR       NUMERIC(15,2),
  DTLAN       DATE,
  EMPRESA     INTEGER,
  CONSTRAINT PK_RATEIO_PAGAMENTO PRIMARY KEY (ID)
);

CREATE INDEX IX_RATEIO_PAGAMENTO_ORDPG ON RATEIO_PAGAMENTO (ORDPG);
-- With the date, so a look-up by key and period reads only that key's rows.
CREATE INDEX IX_RATEIO_PAGAMENTO_PKEMP ON RATEIO_PAGAMENTO (PKEMP, DTLAN);
CREATE INDEX IX_RATEIO_PAGAMENTO_DTLAN ON RATEIO_PAGAMENTO (DTLAN);

/* Revenue entries, budget and extra-budget.  PKEMP / NUMSUB are set when
   the entry is an amount withheld on the payment of a commitment.  VAREC
   is negative for reversals and deductions. */
CREATE TABLE RECEIT (
  PKREC       INTEGER NOT NULL,
  FICHA       INTEGER,
  DTLAN       DATE,
  VAREC       NUMERIC(15,2),
  PKEMP       INTEGER,
  NUMSUB      INTEGER,
  CONTA       VARCHAR(12),
  HISTOR      VARCHAR(250),
  CONSTRAINT PK_RECEIT PRIMARY KEY (PKREC)
);

CREATE INDEX IX_RECEIT_FICHA ON RECEIT (FICHA, DTLAN);
CREATE INDEX IX_RECEIT_DTLAN ON RECEIT (DTLAN);
CREATE INDEX IX_RECEIT_PKEMP ON RECEIT (PKEMP);

/* ===================================================================
   Bank and cash
   =================================================================== */

/* Bank and cash accounts.  BALCO 3111... is cash, anything else a bank
   account.  DTLAN is the opening date of the account and SALDOINICIAL its
   balance at the start of the exercise.  No column named GRUPO here: the
   reconciliation export names CONCILIA's GRUPO unqualified. */
CREATE TABLE DESCON (
  CONTA         VARCHAR(12) NOT NULL,
  EMPRESA       INTEGER,
  BANCO         VARCHAR(3),
  AGENCIA       VARCHAR(6),
  RECUR         VARCHAR(60),
  BALCO         VARCHAR(14),
  CONTAC        VARCHAR(20),
  FONCODIGO     INTEGER,
  DTLAN         DATE,
  SALDOINICIAL  NUMERIC(15,2),
  DATA_ENCERRA  DATE,
  DT_INSERIR    DATE,
  CONSTRAINT PK_DESCON PRIMARY KEY (CONTA)
);

/* Movements of the bank and cash accounts.  CREDI is money in, DEBIT
   money out, so the balance is SUM(CREDI) - SUM(DEBIT); the opening
   balance of the exercise is booked as the first movement of each account,
   so sums over this table alone give complete balances.  DTCONC is the
   date the bank cleared the movement (NULL while pending); it drives the
   bank reconciliation. */
CREATE TABLE ORDCAI (
  PKCAI       INTEGER NOT NULL,
  CONTA       VARCHAR(12),
  DTLAN       DATE,
  CREDI       NUMERIC(15,2) DEFAULT 0,
  DEBIT       NUMERIC(15,2) DEFAULT 0,
  CHEQN       VARCHAR(15),
  HISTOR      VARCHAR(120),
  DTCONC      DATE,
  ORDPG       INTEGER,
  CONSTRAINT PK_ORDCAI PRIMARY KEY (PKCAI)
);

CREATE INDEX IX_ORDCAI_CONTA ON ORDCAI (CONTA, DTLAN);
CREATE INDEX IX_ORDCAI_DTLAN ON ORDCAI (DTLAN);

/* ===================================================================
   Chart of accounts and journal
   =================================================================== */

/* General chart of accounts (six-digit codes; synthetic accounts end in
   "00"). */
CREATE TABLE CONPLA (
  BALCO       VARCHAR(14) NOT NULL,
  TITCO       VARCHAR(80),
  D_C         CHAR(1),
  CONSTRAINT PK_CONPLA PRIMARY KEY (BALCO)
);

/* Chart of accounts per entity.  DT_INSERIR is the month in which the
   account is sent to the court. */
CREATE TABLE CONPLA_QORA (
  EMPRESA     INTEGER NOT NULL,
  BALCO       VARCHAR(14) NOT NULL,
  TITCO       VARCHAR(80),
  D_C         CHAR(1),
  DT_INSERIR  DATE,
  CONSTRAINT PK_CONPLA_QORA PRIMARY KEY (EMPRESA, BALCO)
);

/* Function and operation texts of the accounts of the general chart. */
CREATE TABLE CONPLA_FUNCAO (
  BALCO         VARCHAR(14) NOT NULL,
  FUNCAO        VARCHAR(500),
  FUNCIONAMENTO VARCHAR(1000),
  CONSTRAINT PK_CONPLA_FUNCAO PRIMARY KEY (BALCO)
);

/* Journal lines.  An entry is identified by IE (kind of entry) and IMP
   (its number); each line moves one account of one entity. */
CREATE TABLE CONDIA (
  PKDIA       INTEGER NOT NULL,
  IE          INTEGER,
  IMP         INTEGER,
  EMPRESA     INTEGER,
  BALCO       VARCHAR(14),
  DATAE       DATE,
  CREDI       NUMERIC(15,2) DEFAULT 0,
  DEBIT       NUMERIC(15,2) DEFAULT 0,
  HISTOR      VARCHAR(250),
  CONSTRAINT PK_CONDIA PRIMARY KEY (PKDIA)
);

/* With the date as last key an account's lines of a period are one range:
   on (BALCO, EMPRESA) alone a join from the accounts ANDed each account's
   lines with every line of the period. */
CREATE INDEX IX_CONDIA_BALCO ON CONDIA (BALCO, EMPRESA, DATAE);
CREATE INDEX IX_CONDIA_DATAE ON CONDIA (DATAE);

/* ===================================================================
   Procurement and contracts of the suite
   =================================================================== */

/* Procurements.  NUMLIC is number/year; LICIT names the modality in words. */
CREATE TABLE CADLIC (
  NUMLIC      VARCHAR(20) NOT NULL,
  LICIT       VARCHAR(60),
  DATAE       DATE,
  DTHOM       DATE,
  VALOR       NUMERIC(15,2),
  DISCR       VARCHAR(500),
  CONSTRAINT PK_CADLIC PRIMARY KEY (NUMLIC)
);

/* Participants of a procurement. */
CREATE TABLE PROLIC (
  NUMLIC      VARCHAR(20) NOT NULL,
  CODIF       INTEGER NOT NULL,
  CONSTRAINT PK_PROLIC PRIMARY KEY (NUMLIC, CODIF)
);

/* Items proposed in a procurement, with the unit price offered. */
CREATE TABLE CADPRO (
  PKPRO       INTEGER NOT NULL,
  NUMLIC      VARCHAR(20),
  CODIF       INTEGER,
  ITEM        INTEGER,
  DESCRICAO   VARCHAR(250),
  QUANT       NUMERIC(15,3),
  VAUN1       NUMERIC(15,2),
  CONSTRAINT PK_CADPRO PRIMARY KEY (PKPRO)
);

CREATE INDEX IX_CADPRO_NUMLIC ON CADPRO (NUMLIC);

/* Contracts.  NPROLI is the procurement (CADLIC.NUMLIC) it came from. */
CREATE TABLE CONTRATOS (
  CODIGO      VARCHAR(10) NOT NULL,
  CODIF       INTEGER,
  DTASSI      DATE,
  VIGENI      DATE,
  VIGENF      DATE,
  NPROLI      VARCHAR(20),
  VALCON      NUMERIC(15,2),
  OBJETO      VARCHAR(500),
  CONSTRAINT PK_CONTRATOS PRIMARY KEY (CODIGO)
);

/* Contract amendments. */
CREATE TABLE CONTRATOSADITAMENTO (
  CONTRATO    VARCHAR(10) NOT NULL,
  TERMO       INTEGER NOT NULL,
  DTLAN       DATE,
  DESCRICAO   VARCHAR(500),
  VALOR       NUMERIC(15,2),
  CONSTRAINT PK_CONTRATOSADITAMENTO PRIMARY KEY (CONTRATO, TERMO)
);

/* ===================================================================
   Register of homologated procurements kept by the SAGRES module
   =================================================================== */

/* A procurement is identified by entity, number (99999/9999) and the
   modality line chosen (its first character is the court's code). */
CREATE TABLE TCEPI_LICIT (
  EMPRESA     INTEGER NOT NULL,
  NUMERO      VARCHAR(10) NOT NULL,
  MODALIDADE  VARCHAR(30) NOT NULL,
  TIPO        VARCHAR(30),
  DATAHOMO    DATE,
  VALOR       NUMERIC(15,2),
  PROPOSTA    INTEGER,
  DESCRICAO   VARCHAR(250),
  CONSTRAINT PK_TCEPI_LICIT PRIMARY KEY (EMPRESA, NUMERO, MODALIDADE)
);

CREATE INDEX IX_TCEPI_LICIT_DATAHOMO ON TCEPI_LICIT (DATAHOMO);

/* Participants.  A procurement with participants cannot be deleted; a
   renumbered procurement takes its participants along. */
CREATE TABLE TCEPI_PARTICIPANTES (
  EMPRESA     INTEGER NOT NULL,
  NUMERO      VARCHAR(10) NOT NULL,
  MODALIDADE  VARCHAR(30) NOT NULL,
  DOCUMENTO   VARCHAR(30) NOT NULL,
  NOME        VARCHAR(80),
  CONSTRAINT PK_TCEPI_PARTICIPANTES
    PRIMARY KEY (EMPRESA, NUMERO, MODALIDADE, DOCUMENTO),
  CONSTRAINT FK_TCEPI_PARTICIPANTES_LICIT
    FOREIGN KEY (EMPRESA, NUMERO, MODALIDADE)
    REFERENCES TCEPI_LICIT (EMPRESA, NUMERO, MODALIDADE)
    ON UPDATE CASCADE
);

/* Proposals, one per participant.  They refer to the procurement only:
   removing a participant leaves its proposal row in place (it is no longer
   listed, the list joins the participants). */
CREATE TABLE TCEPI_PROPOSTA (
  EMPRESA     INTEGER NOT NULL,
  NUMERO      VARCHAR(10) NOT NULL,
  MODALIDADE  VARCHAR(30) NOT NULL,
  DOCUMENTO   VARCHAR(30) NOT NULL,
  VALOR       NUMERIC(15,2),
  SITUACAO    CHAR(1),
  CONSTRAINT PK_TCEPI_PROPOSTA
    PRIMARY KEY (EMPRESA, NUMERO, MODALIDADE, DOCUMENTO),
  CONSTRAINT FK_TCEPI_PROPOSTA_LICIT
    FOREIGN KEY (EMPRESA, NUMERO, MODALIDADE)
    REFERENCES TCEPI_LICIT (EMPRESA, NUMERO, MODALIDADE)
    ON UPDATE CASCADE
);

/* ===================================================================
   Automatic numbering of surrogate keys
   A missing key takes the next value of the table's sequence; a key given
   explicitly is kept, and the sequence is moved up to it so that later
   automatic keys do not collide with it.
   =================================================================== */
CREATE SEQUENCE GEN_PPA_CADASTRO;
CREATE SEQUENCE GEN_DESORC;
CREATE SEQUENCE GEN_DESALD;
CREATE SEQUENCE GEN_CADOBRA;
CREATE SEQUENCE GEN_DESPES;
CREATE SEQUENCE GEN_RATEIO_PAGAMENTO;
CREATE SEQUENCE GEN_RECEIT;
CREATE SEQUENCE GEN_ORDCAI;
CREATE SEQUENCE GEN_CONDIA;
CREATE SEQUENCE GEN_CADPRO;

SET TERM ^ ;

CREATE TRIGGER PPA_CADASTRO_BI FOR PPA_CADASTRO
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  IF (NEW.PKPPA IS NULL) THEN
    NEW.PKPPA = NEXT VALUE FOR GEN_PPA_CADASTRO;
  ELSE IF (NEW.PKPPA > GEN_ID(GEN_PPA_CADASTRO, 0)) THEN
    NEW.PKPPA = GEN_ID(GEN_PPA_CADASTRO, NEW.PKPPA - GEN_ID(GEN_PPA_CADASTRO, 0));
END^

CREATE TRIGGER DESORC_BI FOR DESORC
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  IF (NEW.PKORC IS NULL) THEN
    NEW.PKORC = NEXT VALUE FOR GEN_DESORC;
  ELSE IF (NEW.PKORC > GEN_ID(GEN_DESORC, 0)) THEN
    NEW.PKORC = GEN_ID(GEN_DESORC, NEW.PKORC - GEN_ID(GEN_DESORC, 0));
END^

CREATE TRIGGER DESALD_BI FOR DESALD
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  IF (NEW.PKALD IS NULL) THEN
    NEW.PKALD = NEXT VALUE FOR GEN_DESALD;
  ELSE IF (NEW.PKALD > GEN_ID(GEN_DESALD, 0)) THEN
    NEW.PKALD = GEN_ID(GEN_DESALD, NEW.PKALD - GEN_ID(GEN_DESALD, 0));
END^

CREATE TRIGGER CADOBRA_BI FOR CADOBRA
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  IF (NEW.SEQUENCIAL IS NULL) THEN
    NEW.SEQUENCIAL = NEXT VALUE FOR GEN_CADOBRA;
  ELSE IF (NEW.SEQUENCIAL > GEN_ID(GEN_CADOBRA, 0)) THEN
    NEW.SEQUENCIAL = GEN_ID(GEN_CADOBRA, NEW.SEQUENCIAL - GEN_ID(GEN_CADOBRA, 0));
END^

CREATE TRIGGER DESPES_BI FOR DESPES
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  IF (NEW.PKEMP IS NULL) THEN
    NEW.PKEMP = NEXT VALUE FOR GEN_DESPES;
  ELSE IF (NEW.PKEMP > GEN_ID(GEN_DESPES, 0)) THEN
    NEW.PKEMP = GEN_ID(GEN_DESPES, NEW.PKEMP - GEN_ID(GEN_DESPES, 0));
END^

CREATE TRIGGER RATEIO_PAGAMENTO_BI FOR RATEIO_PAGAMENTO
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  IF (NEW.ID IS NULL) THEN
    NEW.ID = NEXT VALUE FOR GEN_RATEIO_PAGAMENTO;
  ELSE IF (NEW.ID > GEN_ID(GEN_RATEIO_PAGAMENTO, 0)) THEN
    NEW.ID = GEN_ID(GEN_RATEIO_PAGAMENTO, NEW.ID - GEN_ID(GEN_RATEIO_PAGAMENTO, 0));
END^

CREATE TRIGGER RECEIT_BI FOR RECEIT
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  IF (NEW.PKREC IS NULL) THEN
    NEW.PKREC = NEXT VALUE FOR GEN_RECEIT;
  ELSE IF (NEW.PKREC > GEN_ID(GEN_RECEIT, 0)) THEN
    NEW.PKREC = GEN_ID(GEN_RECEIT, NEW.PKREC - GEN_ID(GEN_RECEIT, 0));
END^

CREATE TRIGGER ORDCAI_BI FOR ORDCAI
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  IF (NEW.PKCAI IS NULL) THEN
    NEW.PKCAI = NEXT VALUE FOR GEN_ORDCAI;
  ELSE IF (NEW.PKCAI > GEN_ID(GEN_ORDCAI, 0)) THEN
    NEW.PKCAI = GEN_ID(GEN_ORDCAI, NEW.PKCAI - GEN_ID(GEN_ORDCAI, 0));
END^

CREATE TRIGGER CONDIA_BI FOR CONDIA
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  IF (NEW.PKDIA IS NULL) THEN
    NEW.PKDIA = NEXT VALUE FOR GEN_CONDIA;
  ELSE IF (NEW.PKDIA > GEN_ID(GEN_CONDIA, 0)) THEN
    NEW.PKDIA = GEN_ID(GEN_CONDIA, NEW.PKDIA - GEN_ID(GEN_CONDIA, 0));
END^

CREATE TRIGGER CADPRO_BI FOR CADPRO
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  IF (NEW.PKPRO IS NULL) THEN
    NEW.PKPRO = NEXT VALUE FOR GEN_CADPRO;
  ELSE IF (NEW.PKPRO > GEN_ID(GEN_CADPRO, 0)) THEN
    NEW.PKPRO = GEN_ID(GEN_CADPRO, NEW.PKPRO - GEN_ID(GEN_CADPRO, 0));
END^

SET TERM ; ^

/* ===================================================================
   Views
   =================================================================== */

/* Liquidations, one row per liquidation:
   - each sub-commitment with a liquidation date (NUMSUB 1, 2, ...);
   - each commitment liquidated as a whole (DTLIQ set and no
     sub-commitments), with NUMSUB 0.
   VADEM is positive for a liquidation; a liquidated reversal (negative
   commitment) gives a negative row. */
CREATE VIEW VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM) AS
  SELECT S.PKEMP, S.NUMSUB, S.DTLIQ, S.VALOR
    FROM DESSUB S
   WHERE S.DTLIQ IS NOT NULL
  UNION ALL
  SELECT D.PKEMP, 0, D.DTLIQ, D.VADEM
    FROM DESPES D
   WHERE D.DTLIQ IS NOT NULL
     AND NOT EXISTS (SELECT 1 FROM DESSUB S2 WHERE S2.PKEMP = D.PKEMP);

/* Payments, one row per payment, charged to the expense account FICHA:
   - every payment share of a commitment (account of the commitment);
   - every payment order without commitment (COMP 'N').
   VAPAG is positive for a payment, negative for its reversal. */
CREATE VIEW VIEWVAPAG (FICHA, VAPAG, DTPAG, PKEMP, ORDPG, CONTA) AS
  SELECT D.FICHA, R.VALOR, R.DTLAN, R.PKEMP, R.ORDPG, R.CONTA
    FROM RATEIO_PAGAMENTO R
   INNER JOIN DESPES D ON D.PKEMP = R.PKEMP
  UNION ALL
  SELECT O.FICHA, O.VALOR, O.DTPAG, CAST(NULL AS INTEGER), O.ORDPG, O.CONTA
    FROM ORDPAG O
   WHERE O.COMP = 'N';

/* ===================================================================
   Selectable procedures
   =================================================================== */

SET TERM ^ ;

/* Revenue by account and level for a period.  One row per revenue account
   (RECDIS), in FICHA order:
   - N1 .. N6: the revenue code cut at each level (1, 11, 111, 1112,
     1112.02, 1112.02.00); empty texts for extra-budget accounts and for
     codes too short to reach the level;
   - ORCADA_INICIAL: the account's initial forecast;
   - ANTERIOR: collected before FIRST_DAY; MES: collected from FIRST_DAY
     to LAST_DAY; ACUMULADA: their sum.  Amounts keep the sign of the
     entries (reversals and deductions negative). */
CREATE PROCEDURE RECEITA_NIVEL (FIRST_DAY DATE, LAST_DAY DATE)
RETURNS (
  FICHA           INTEGER,
  EMPRESA         INTEGER,
  CODRE           VARCHAR(13),
  NOMRE           VARCHAR(80),
  EXTRA           CHAR(1),
  N1              VARCHAR(10),
  N2              VARCHAR(10),
  N3              VARCHAR(10),
  N4              VARCHAR(10),
  N5              VARCHAR(10),
  N6              VARCHAR(10),
  ORCADA_INICIAL  NUMERIC(18,2),
  ANTERIOR        NUMERIC(18,2),
  MES             NUMERIC(18,2),
  ACUMULADA       NUMERIC(18,2)
)
AS
DECLARE VARIABLE TAM INTEGER;
BEGIN
  FOR SELECT R.FICHA, R.EMPRESA, R.CODRE, T.NOMRE, R.EXTRA,
             COALESCE(R.ORCADA, 0)
        FROM RECDIS R
        LEFT JOIN RECTAB T ON T.CODRE = R.CODRE
       ORDER BY R.FICHA
        INTO :FICHA, :EMPRESA, :CODRE, :NOMRE, :EXTRA, :ORCADA_INICIAL
  DO
  BEGIN
    N1 = ''; N2 = ''; N3 = ''; N4 = ''; N5 = ''; N6 = '';
    TAM = CHAR_LENGTH(TRIM(COALESCE(CODRE, '')));
    IF (COALESCE(EXTRA, 'N') <> 'S') THEN
    BEGIN
      IF (TAM >= 1) THEN N1 = SUBSTRING(CODRE FROM 1 FOR 1);
      IF (TAM >= 2) THEN N2 = SUBSTRING(CODRE FROM 1 FOR 2);
      IF (TAM >= 3) THEN N3 = SUBSTRING(CODRE FROM 1 FOR 3);
      IF (TAM >= 4) THEN N4 = SUBSTRING(CODRE FROM 1 FOR 4);
      IF (TAM >= 7) THEN N5 = SUBSTRING(CODRE FROM 1 FOR 7);
      IF (TAM >= 10) THEN N6 = SUBSTRING(CODRE FROM 1 FOR 10);
    END

    SELECT COALESCE(SUM(CASE WHEN E.DTLAN < :FIRST_DAY THEN E.VAREC ELSE 0 END), 0),
           COALESCE(SUM(CASE WHEN E.DTLAN >= :FIRST_DAY THEN E.VAREC ELSE 0 END), 0)
      FROM RECEIT E
     WHERE E.FICHA = :FICHA
       AND E.DTLAN <= :LAST_DAY
      INTO :ANTERIOR, :MES;
    ACUMULADA = ANTERIOR + MES;

    SUSPEND;
  END
END^

/* Bank reconciliation at LAST_DAY, for every bank account (cash accounts,
   BALCO 3111..., have nothing to reconcile).  Per account, in this order:
   - GRUPO 0: balance according to the bank statement, in SALDO;
   - GRUPO 1: money out booked but not yet cleared by the bank (cheques
     issued and not cashed), in DEBIT;
   - GRUPO 2: money in booked but not yet cleared (deposits not credited),
     in CREDI;
   - GRUPO 3: money out cleared by the bank but booked only after LAST_DAY
     (bank debits not yet booked), in DEBIT, dated when cleared;
   - GRUPO 4: money in cleared by the bank but booked only after LAST_DAY
     (bank credits not yet booked), in CREDI, dated when cleared;
   - GRUPO 5: the book balance at LAST_DAY, in SALDO (for checking only).
   So statement balance = book balance + G1 - G2 - G3 + G4.  CREDI and
   DEBIT are never negative and are 0 on the balance rows; SALDO is 0 on
   the item rows. */
CREATE PROCEDURE CONCILIA (LAST_DAY DATE)
RETURNS (
  CONTA   VARCHAR(12),
  GRUPO   INTEGER,
  NOME    VARCHAR(120),
  DTLAN   DATE,
  CHEQN   VARCHAR(15),
  CREDI   NUMERIC(15,2),
  DEBIT   NUMERIC(15,2),
  SALDO   NUMERIC(18,2)
)
AS
DECLARE VARIABLE SALDO_LIVRO NUMERIC(18,2);
DECLARE VARIABLE SALDO_BANCO NUMERIC(18,2);
DECLARE VARIABLE CR NUMERIC(15,2);
DECLARE VARIABLE DB NUMERIC(15,2);
DECLARE VARIABLE DTCONC DATE;
BEGIN
  FOR SELECT C.CONTA FROM DESCON C
       WHERE C.BALCO IS NULL OR C.BALCO NOT LIKE '3111%'
       ORDER BY C.CONTA
        INTO :CONTA
  DO
  BEGIN
    SELECT COALESCE(SUM(COALESCE(M.CREDI, 0) - COALESCE(M.DEBIT, 0)), 0)
      FROM ORDCAI M
     WHERE M.CONTA = :CONTA AND M.DTLAN <= :LAST_DAY
      INTO :SALDO_LIVRO;

    SELECT COALESCE(SUM(COALESCE(M.CREDI, 0) - COALESCE(M.DEBIT, 0)), 0)
      FROM ORDCAI M
     WHERE M.CONTA = :CONTA AND M.DTCONC <= :LAST_DAY
      INTO :SALDO_BANCO;

    GRUPO = 0;
    NOME = 'SALDO CONFORME EXTRATO BANCÁRIO';
    DTLAN = LAST_DAY;
    CHEQN = NULL;
    CREDI = 0;
    DEBIT = 0;
    SALDO = SALDO_BANCO;
    SUSPEND;

    /* booked up to LAST_DAY, not cleared by then: groups 1 and 2 */
    FOR SELECT M.DTLAN, M.CHEQN, M.HISTOR, COALESCE(M.CREDI, 0), COALESCE(M.DEBIT, 0)
          FROM ORDCAI M
         WHERE M.CONTA = :CONTA
           AND M.DTLAN <= :LAST_DAY
           AND (M.DTCONC IS NULL OR M.DTCONC > :LAST_DAY)
         ORDER BY M.DTLAN, M.PKCAI
          INTO :DTLAN, :CHEQN, :NOME, :CR, :DB
    DO
    BEGIN
      SALDO = 0;
      IF (DB <> 0) THEN
      BEGIN
        GRUPO = 1; CREDI = 0; DEBIT = ABS(DB);
        SUSPEND;
      END
      IF (CR <> 0) THEN
      BEGIN
        GRUPO = 2; CREDI = ABS(CR); DEBIT = 0;
        SUSPEND;
      END
    END

    /* cleared up to LAST_DAY, booked later: groups 3 and 4 */
    FOR SELECT M.DTCONC, M.CHEQN, M.HISTOR, COALESCE(M.CREDI, 0), COALESCE(M.DEBIT, 0)
          FROM ORDCAI M
         WHERE M.CONTA = :CONTA
           AND M.DTLAN > :LAST_DAY
           AND M.DTCONC <= :LAST_DAY
         ORDER BY M.DTCONC, M.PKCAI
          INTO :DTCONC, :CHEQN, :NOME, :CR, :DB
    DO
    BEGIN
      DTLAN = DTCONC;
      SALDO = 0;
      IF (DB <> 0) THEN
      BEGIN
        GRUPO = 3; CREDI = 0; DEBIT = ABS(DB);
        SUSPEND;
      END
      IF (CR <> 0) THEN
      BEGIN
        GRUPO = 4; CREDI = ABS(CR); DEBIT = 0;
        SUSPEND;
      END
    END

    GRUPO = 5;
    NOME = 'SALDO CONTÁBIL';
    DTLAN = LAST_DAY;
    CHEQN = NULL;
    CREDI = 0;
    DEBIT = 0;
    SALDO = SALDO_LIVRO;
    SUSPEND;
  END
END^

SET TERM ; ^
