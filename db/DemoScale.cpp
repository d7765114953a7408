/*
 * Fills the database with a large demo data set that is the same on every run for a given scale:
 * registers, a quarter of budget execution and the journal that matches it. addScaledData builds a
 * Generator, which owns one seeded Rng and one Loader. Generator::run calls its steps in a fixed
 * order, because later steps draw from the vectors that earlier ones fill: units before budget
 * lines, suppliers before procurements, procurements and contracts before commitments. Every row
 * goes through Loader::insert, which binds the values to a statement chosen by its table index and
 * commits in batches. Journal lines go through entry, which numbers entries per kind, drops those
 * dated after kCutoff and counts lines per month, so that otherEntries can top each month up to a
 * size that grows with the scale.
 */
#include "db/DemoScale.h"

#include "db/Decimal.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

// The demo municipality grown for measurements: the registers, three months
// of budget execution (January and February lighter, March busiest, a few
// days of April that the bank reconciliation of March needs) and the
// journal that goes with them. Scale 100 is about the state's largest
// municipality: in March some 10 000 commitments, 20 000 payment shares and
// 200 000 journal lines, with 10 000 suppliers and 1 000 bank accounts.
//
// Everything is consistent the way the export expects it: every payment
// share has its commitment and that its budget line, every payment order of
// commitments has its shares, journal entries balance, every revenue and
// extra-budget account is related to a court code so no pre-check stops the
// run. Keys start at 100001 (or come from the triggers), far from the
// hand-written demo rows; the random choices come from a fixed seed, so a
// given scale always gives the same database.

namespace demo {
namespace {

// First value of the generated keys: supplier codes, budget lines, revenue items, works, contracts
// and the counters for commitments, payment orders, payment shares and decrees. The extra-budget
// expense items start 500000 above it.
constexpr int kFirstKey = 100001;
// Each insert counts one row toward this limit. Reaching it commits the transaction, and the next
// insert opens a new one.
constexpr int kCommitEvery = 20000;
// entry drops journal entries dated after this day. Liquidations, payments and reversals that
// would fall after it are left out or written without a date. The bank items of april() are booked
// on days 1 to 6, just before it.
const QDate kCutoff(2010, 4, 7); // the database is looked at in early April

// ---------------------------------------------------------------- randomness

// splitmix64: tiny, fast, and the same numbers on every platform (the
// standard distributions are not).
class Rng {
public:
    // Two generators with the same seed give the same sequence. Nothing else feeds the state.
    explicit Rng(std::uint64_t seed) : m_state(seed) {}
    // The state only ever grows by the fixed increment; two xor-shift-multiply rounds and a final
    // xor-shift scramble it into the output. The n-th value therefore depends only on the seed and
    // n.
    std::uint64_t next() {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Keeps the top 53 bits and scales them by 2^-53. The result lies in [0, 1), and every
    // possible value is exactly representable as a double.
    double unit() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }
    // Maps next() modulo the width onto lo..hi: range(2, 6) takes next() % 5 and adds 2. hi must
    // not be below lo.
    int range(int lo, int hi) { return lo + int(next() % std::uint64_t(hi - lo + 1)); } // inclusive
    // Since unit() is below 1, chance(1) is always true and chance(0) is never true.
    bool chance(double p) { return unit() < p; }
    // Picks a uniform element of the vector by taking next() modulo its size. The vector must not
    // be empty.
    template <typename T>
    const T& pick(const std::vector<T>& v) { return v[std::size_t(next() % v.size())]; }
    // The same as the vector overload, for the constant arrays of this file. N comes from the
    // array type.
    template <typename T, std::size_t N>
    const T& pick(const T (&a)[N]) { return a[next() % N]; }
    // Money spread over orders of magnitude, in cents.
    qint64 cents(double lo, double hi) {
        // Draws log-uniformly between lo and hi currency units, then truncates to cents.
        // cents(100, 10000) gives 10 000 to just under 1 000 000 cents, that is 100.00 to 10
        // 000.00, and each tenfold band is equally likely. Small amounts are therefore as common
        // per decade as large ones.
        return qint64(std::exp(std::log(lo) + unit() * (std::log(hi) - std::log(lo))) * 100.0);
    }

private:
    // Advanced only by next(). Every other member calls next() exactly once, except pick on an
    // empty container.
    std::uint64_t m_state;
};

// Builds money as a Decimal from a count of cents with two decimal places. The generator keeps
// every amount in cents and converts only when it binds a value.
Decimal money(qint64 cents) { return Decimal{cents, 2}; }

// Left-pads with zeros and never cuts: zeros(7, 3) gives "007" and zeros(1234, 3) gives "1234".
QString zeros(qint64 n, int width) { return QString::number(n).rightJustified(width, QLatin1Char('0')); }

// Picks a uniform day of the month and moves forward past Saturday and Sunday. When that spills
// into the next month, it takes the month's last weekday instead. The result is therefore always a
// Monday-to-Friday date inside the month. Weekend draws fold onto the following Monday, so
// Mondays, and the last weekday at the end of the month, come up more often than other days.
QDate weekday(Rng& rng, int month, int year = 2010) {
    const QDate first(year, month, 1);
    QDate d = first.addDays(rng.range(0, first.daysInMonth() - 1));
    while (d.dayOfWeek() > 5)
        d = d.addDays(1);
    if (d.month() != month) // ran into the next month: the last working day
        for (d = first.addDays(first.daysInMonth() - 1); d.dayOfWeek() > 5;)
            d = d.addDays(-1);
    return d;
}

// ---------------------------------------------------------------- bulk loading

// Prepared inserts over one transaction, committed every kCommitEvery rows.
// Statements are prepared again after each commit: they are tied to their
// transaction, and a dozen prepares per 20 000 rows cost nothing.
class Loader {
public:
    // Holds the connection by reference, so the connection must outlive the Loader and every
    // commit made through it.
    explicit Loader(fb::Connection& connection) : m_con(connection) {}

    // Stores the SQL and an empty statement slot, and returns the index that insert() takes as its
    // table handle. Nothing is prepared here: the statement is prepared at its first insert after
    // each commit.
    int table(const QString& sql) {
        m_sql.append(sql);
        m_stmts.emplace_back();
        return int(m_sql.size()) - 1;
    }

    // Binds the values in order to parameters 0, 1, 2, … through the matching bindValue overload,
    // executes the statement, and counts the row toward the batch commit. The number and types of
    // the values must match the placeholders of the table's SQL.
    template <typename... Values>
    void insert(int table, const Values&... values) {
        fb::Statement& st = statement(table);
        int i = 0;
        (bindValue(st, i++, values), ...);
        st.execute();
        // The commit happens after the row has executed. The row that reaches the limit is
        // therefore part of the committed batch.
        if (++m_pending >= kCommitEvery)
            commit();
    }

    // Releases the statements before committing, since they belong to the transaction that is
    // about to end. The next insert then opens a new transaction and prepares its statement again.
    // With no open transaction, the call only clears the counter.
    void commit() {
        for (auto& s : m_stmts)
            s.reset();
        if (m_tra)
            m_tra->commit();
        m_tra.reset();
        m_pending = 0;
    }

private:
    // Opens the transaction and prepares the statement lazily. A table registered but never used
    // costs no prepare.
    fb::Statement& statement(int t) {
        if (!m_tra)
            m_tra = std::make_unique<fb::Transaction>(m_con);
        auto& s = m_stmts[std::size_t(t)];
        if (!s)
            s = std::make_unique<fb::Statement>(*m_tra, m_sql.at(t));
        return *s;
    }

    // A null text is SQL NULL; so is an invalid date.
    static void bindValue(fb::Statement& st, int i, const QString& v) {
        // The test is isNull, not isEmpty. QString() binds NULL, while an empty but non-null text
        // binds as an empty string.
        if (v.isNull())
            st.bindNull(i);
        else
            st.bind(i, v);
    }
    // Widens int to the 64-bit binding, so int keys and counts use the same path as qint64.
    static void bindValue(fb::Statement& st, int i, int v) { st.bind(i, qint64(v)); }
    static void bindValue(fb::Statement& st, int i, qint64 v) { st.bind(i, v); }
    static void bindValue(fb::Statement& st, int i, Decimal v) { st.bind(i, v); }
    static void bindValue(fb::Statement& st, int i, QDate v) { st.bind(i, v); }
    // A literal nullptr binds NULL. It is used for the classification columns of extra-budget rows
    // and for absent links.
    static void bindValue(fb::Statement& st, int i, std::nullptr_t) { st.bindNull(i); }

    // Referenced, not owned.
    fb::Connection& m_con;
    // The open transaction, or null between a commit and the next insert.
    std::unique_ptr<fb::Transaction> m_tra;
    // The SQL text per table index, in the order table() was called.
    QStringList m_sql;
    // Parallel to m_sql. A slot is null until its table is first used after a commit.
    std::vector<std::unique_ptr<fb::Statement>> m_stmts;
    // Rows executed since the last commit.
    int m_pending = 0;
};

// ---------------------------------------------------------------- vocabulary

constexpr QStringView kFirstNames[] = {
    u"JOSÉ", u"MARIA", u"ANTÔNIO", u"FRANCISCA", u"JOÃO", u"ANA", u"FRANCISCO", u"LUCIANA", u"PAULO",
    u"SEVERINO", u"JOSEFA", u"CARLOS", u"RITA", u"PEDRO", u"TERESA", u"MANOEL", u"LÚCIA", u"RAIMUNDO",
    u"CONCEIÇÃO", u"LUIZ", u"GORETTI", u"FÁBIO", u"AURELIANA", u"EDVALDO"};
// Surnames are drawn twice per person in upperName, and once per company name in suppliers().
constexpr QStringView kSurnames[] = {
    u"DA SILVA", u"DE SOUZA", u"PEREIRA", u"DE ARAÚJO", u"FERREIRA", u"DE LIMA", u"CAVALCANTI", u"BEZERRA",
    u"DE MEDEIROS", u"DE OLIVEIRA", u"NÓBREGA", u"DE FARIAS", u"DINIZ", u"GALDINO", u"BRASILEIRO",
    u"DE ANDRADE", u"MONTEIRO", u"QUEIROGA", u"DE MACÊDO", u"LUCENA"};
// The first part of a company name and of its trade name.
constexpr QStringView kTrades[] = {
    u"COMÉRCIO DE ALIMENTOS", u"CONSTRUÇÕES", u"DISTRIBUIDORA DE MEDICAMENTOS", u"MATERIAL DE CONSTRUÇÃO",
    u"SERVIÇOS MÉDICOS", u"TRANSPORTES", u"PAPELARIA E INFORMÁTICA", u"COMBUSTÍVEIS", u"LOCAÇÃO DE VEÍCULOS",
    u"ENGENHARIA", u"GRÁFICA", u"CONFECÇÕES", u"LIMPEZA E CONSERVAÇÃO", u"EQUIPAMENTOS HOSPITALARES",
    u"ASSESSORIA CONTÁBIL", u"PRODUTOS AGROPECUÁRIOS"};
// The legal-form ending that suppliers() appends to company names.
constexpr QStringView kCompanyEnds[] = {u"LTDA", u"LTDA - ME", u"EIRELI", u"S/A", u"LTDA - EPP"};
// Towns are used both in trade names and as the CEPCI column of suppliers.
constexpr QStringView kTowns[] = {u"JOÃO PESSOA", u"CAMPINA GRANDE", u"PATOS", u"SOUSA", u"CAJAZEIRAS",
                                  u"GUARABIRA", u"MONTEIRO", u"SANTA RITA", u"BAYEUX", u"CABEDELO"};
// Areas cycle over unit, programme and action names by index. They are also drawn at random for
// works' neighbourhoods.
constexpr QStringView kAreas[] = {
    u"ADMINISTRAÇÃO", u"FINANÇAS", u"EDUCAÇÃO", u"SAÚDE", u"INFRAESTRUTURA", u"AÇÃO SOCIAL", u"CULTURA",
    u"ESPORTE E LAZER", u"AGRICULTURA", u"MEIO AMBIENTE", u"TURISMO", u"PLANEJAMENTO", u"HABITAÇÃO",
    u"TRANSPORTES", u"SEGURANÇA CIDADÃ", u"DESENVOLVIMENTO ECONÔMICO", u"CIÊNCIA E TECNOLOGIA", u"JUVENTUDE"};
// Actions take verb i % 8 and area (i / 3) % 18, so neighbouring actions share areas with
// different verbs.
constexpr QStringView kActionVerbs[] = {u"MANUTENÇÃO DAS ATIVIDADES DE", u"APOIO À", u"AMPLIAÇÃO DA REDE DE",
                                        u"MODERNIZAÇÃO DA", u"CONSTRUÇÃO DE UNIDADES DE", u"REFORMA DE PRÉDIOS DE",
                                        u"CAPACITAÇÃO DOS SERVIDORES DE", u"AQUISIÇÃO DE EQUIPAMENTOS PARA"};
// prose() always starts with one of these. Procurement items and purchases also draw from this
// list.
constexpr QStringView kPurchases[] = {
    u"AQUISIÇÃO DE MATERIAL DE EXPEDIENTE", u"FORNECIMENTO DE GÊNEROS ALIMENTÍCIOS PARA A MERENDA ESCOLAR",
    u"PRESTAÇÃO DE SERVIÇOS DE LIMPEZA URBANA", u"AQUISIÇÃO DE MEDICAMENTOS DA FARMÁCIA BÁSICA",
    u"LOCAÇÃO DE VEÍCULOS PARA O TRANSPORTE ESCOLAR", u"FORNECIMENTO DE COMBUSTÍVEL PARA A FROTA MUNICIPAL",
    u"PAGAMENTO DA FOLHA DE PESSOAL", u"SERVIÇOS DE MANUTENÇÃO DA ILUMINAÇÃO PÚBLICA",
    u"EXECUÇÃO DE OBRAS DE PAVIMENTAÇÃO", u"AQUISIÇÃO DE EQUIPAMENTOS DE INFORMÁTICA",
    u"SERVIÇOS DE ASSESSORIA JURÍDICA", u"DIÁRIAS DE VIAGEM A SERVIÇO", u"CONTRIBUIÇÃO PATRONAL AO INSS",
    u"MATERIAL DE CONSTRUÇÃO PARA REFORMA DE ESCOLAS", u"SERVIÇOS GRÁFICOS", u"PASSAGENS E DESPESAS COM LOCOMOÇÃO"};
// Two phrases contain double quotes and a CR LF line break, and both can reach every description
// that prose() builds.
constexpr QStringView kDetails[] = {
    u"CONFORME NOTA FISCAL E ATESTO DO SETOR RESPONSÁVEL", u"REFERENTE AO MÊS DE COMPETÊNCIA",
    u"PARA ATENDER ÀS NECESSIDADES DA SECRETARIA", u"CONFORME CONTRATO E TERMO DE REFERÊNCIA",
    u"EM CUMPRIMENTO AO PLANO DE TRABALHO APROVADO", u"DESTINADO ÀS UNIDADES DE SAÚDE DA FAMÍLIA",
    u"\"ITENS\" DESCRITOS NO ANEXO I DO EDITAL", u"CONFORME PROCESSO ADMINISTRATIVO Nº 0123/2010",
    u"NOS TERMOS DA LEI 8.666/93, ART. 24, II", u"ENTREGA PARCELADA\r\nCONFORME SOLICITAÇÃO"};
// Used for supplier addresses and for work locations.
constexpr QStringView kStreets[] = {u"RUA PRESIDENTE JOÃO PESSOA", u"AV. EPITÁCIO PESSOA", u"RUA DA AREIA",
                                    u"RUA DUQUE DE CAXIAS", u"AV. BEIRA RIO", u"RUA SÃO JOSÉ", u"SÍTIO LAGOA SECA"};

// Random choices are taken one statement at a time: the order in which the
// operands of one expression are evaluated differs between compilers, and
// the same scale must give the same database everywhere.
QString upperName(Rng& rng) {
    // Gives three words (a first name and two surnames), and the two surnames may be the same.
    QString s = rng.pick(kFirstNames).toString();
    s += QLatin1Char(' ') + rng.pick(kSurnames).toString();
    s += QLatin1Char(' ') + rng.pick(kSurnames).toString();
    return s;
}

// A street followed by a house number from 1 to 2000.
QString address(Rng& rng) {
    QString s = rng.pick(kStreets).toString();
    s += QStringLiteral(", ") + QString::number(rng.range(1, 2000));
    return s;
}

// A description of the given length or a little more, built from phrases.
QString prose(Rng& rng, int length) {
    // Starts with one purchase phrase and appends " - " plus a detail phrase until the length is
    // reached. The result can overshoot by up to one phrase. When the length is below the size of
    // the first phrase, that phrase alone is returned.
    QString s = rng.pick(kPurchases).toString();
    while (s.size() < length)
        s += QStringLiteral(" - ") + rng.pick(kDetails).toString();
    return s;
}

// CPF and CNPJ with their check digits and punctuation, one per number n.
QString cpf(qint64 n) {
    const qint64 base = (n * 7919 + 104729) % 1000000000; // a bijection of 0..10^9-1
    // d holds the nine base digits and then the two check digits.
    int d[11];
    const QString b = zeros(base, 9);
    for (int i = 0; i < 9; ++i)
        d[i] = b.at(i).digitValue();
    // Each check digit weights the digits before it from k + 1 down to 2. A remainder r of the sum
    // modulo 11 gives 0 when r is below 2, and 11 - r otherwise. A sum of 100 (r 1) gives 0, and a
    // sum of 103 (r 4) gives 7. The second check digit includes the first.
    for (int k = 9; k < 11; ++k) {
        int sum = 0;
        for (int i = 0; i < k; ++i)
            sum += d[i] * (k + 1 - i);
        const int r = sum % 11;
        d[k] = r < 2 ? 0 : 11 - r;
    }
    QString s;
    // Formats as NNN.NNN.NNN-DD, 14 characters in all.
    for (int i = 0; i < 11; ++i) {
        if (i == 3 || i == 6)
            s += QLatin1Char('.');
        if (i == 9)
            s += QLatin1Char('-');
        s += QChar(u'0' + d[i]);
    }
    return s;
}

// Derives eight digits from n, appends the fixed digits 0001, computes two check digits with the
// weight tables w1 and w2 under the same remainder rule as cpf(), and formats the result as
// NN.NNN.NNN/NNNN-DD.
QString cnpj(qint64 n) {
    const qint64 base = (n * 7877 + 1299709) % 100000000;
    int d[14];
    const QString b = zeros(base, 8) + QStringLiteral("0001");
    for (int i = 0; i < 12; ++i)
        d[i] = b.at(i).digitValue();
    static const int w1[] = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    static const int w2[] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    for (int k = 12; k < 14; ++k) {
        int sum = 0;
        for (int i = 0; i < k; ++i)
            sum += d[i] * (k == 12 ? w1[i] : w2[i]);
        const int r = sum % 11;
        d[k] = r < 2 ? 0 : 11 - r;
    }
    QString s;
    for (int i = 0; i < 14; ++i) {
        if (i == 2 || i == 5)
            s += QLatin1Char('.');
        if (i == 8)
            s += QLatin1Char('/');
        if (i == 12)
            s += QLatin1Char('-');
        s += QChar(u'0' + d[i]);
    }
    return s;
}

// ---------------------------------------------------------------- the municipality

struct EntityDef {
    // Written as EMPRESA in every entity-scoped row. code(e) turns an index into this value.
    int code;
    const char16_t* name;
    // Stored in TABEMPRESA with the entity.
    int codaudesp;
    double weight; // share of the municipality's activity
    // entities() skips these rows, so only the new entities get a TABEMPRESA row.
    bool existing; // loaded by the small demo already
};

// The weights sum to 1.00, which is what entityIndexByWeight walks through. Index 0 must stay the
// prefeitura and index 1 the chamber, because revenue() and fichas() use these positions directly.
const EntityDef kEntities[] = {
    {1, u"PREFEITURA MUNICIPAL", 201001, 0.50, true},
    {2, u"CÂMARA MUNICIPAL", 101001, 0.03, true},
    {3, u"FUNDO MUNICIPAL DE SAÚDE", 201002, 0.14, true},
    {11, u"FUNDO MUNICIPAL DE EDUCAÇÃO", 201011, 0.14, false},
    {12, u"FUNDO MUNICIPAL DE ASSISTÊNCIA SOCIAL", 201012, 0.06, false},
    {13, u"INSTITUTO DE PREVIDÊNCIA DOS SERVIDORES MUNICIPAIS", 201013, 0.05, false},
    {14, u"SUPERINTENDÊNCIA DE TRÂNSITO E TRANSPORTES", 201014, 0.04, false},
    {15, u"AUTARQUIA ESPECIAL DE LIMPEZA URBANA", 201015, 0.04, false},
};
// Eight entities. Several steps give the first kEntityCount items one per entity, so every
// per-entity list ends up non-empty.
constexpr int kEntityCount = int(std::size(kEntities));

// One expense classification: category, group, modality and element codes, plus a relative weight.
struct Classification {
    const char16_t* cat;
    const char16_t* grp;
    const char16_t* mod;
    const char16_t* elem;
    // The relative frequency among budget lines in fichas(). The weights sum to 66.
    int weight;
};

// Index 6 is the classification that commitment() falls back on for prior-year payables, which
// have no budget line. Rows with group "1" count as payroll in execution() and get larger amounts.
const Classification kClassifications[] = {
    {u"3", u"1", u"90", u"11", 8}, {u"3", u"1", u"90", u"13", 4}, {u"3", u"1", u"91", u"13", 2},
    {u"3", u"1", u"90", u"04", 3}, {u"3", u"3", u"90", u"30", 10}, {u"3", u"3", u"90", u"36", 6},
    {u"3", u"3", u"90", u"39", 12}, {u"3", u"3", u"90", u"14", 3}, {u"3", u"3", u"90", u"32", 2},
    {u"3", u"3", u"90", u"48", 2}, {u"3", u"3", u"90", u"92", 1}, {u"3", u"3", u"90", u"93", 1},
    {u"3", u"3", u"50", u"43", 1}, {u"3", u"3", u"71", u"70", 1}, {u"3", u"2", u"90", u"21", 1},
    {u"4", u"4", u"90", u"51", 4}, {u"4", u"4", u"90", u"52", 4}, {u"4", u"6", u"90", u"71", 1},
};

// Function and subfunction pairs. fichas() draws one per budget line and writes it to both DESDIS
// and DESORC.
const std::pair<const char16_t*, const char16_t*> kFunctions[] = {
    {u"04", u"122"}, {u"04", u"123"}, {u"04", u"126"}, {u"08", u"244"}, {u"10", u"301"}, {u"10", u"302"},
    {u"10", u"305"}, {u"12", u"361"}, {u"12", u"365"}, {u"12", u"306"}, {u"15", u"451"}, {u"15", u"452"},
    {u"17", u"512"}, {u"18", u"541"}, {u"20", u"606"}, {u"27", u"812"}, {u"13", u"392"}, {u"26", u"782"},
    {u"09", u"272"}, {u"28", u"843"}, {u"01", u"031"}, {u"06", u"181"}};

// Budget revenue codes of the court's list, with the suite's name.
const std::pair<const char16_t*, const char16_t*> kRevenueCodes[] = {
    {u"11120200", u"IMPOSTO SOBRE A PROPRIEDADE PREDIAL E TERRITORIAL URBANA - IPTU"},
    {u"11120431", u"IMPOSTO DE RENDA RETIDO NAS FONTES SOBRE OS RENDIMENTOS DO TRABALHO"},
    {u"11120434", u"IMPOSTO DE RENDA RETIDO NAS FONTES SOBRE OUTROS RENDIMENTOS"},
    {u"11120800", u"IMPOSTO SOBRE TRANSMISSÃO INTER VIVOS - ITBI"},
    {u"11130500", u"IMPOSTO SOBRE SERVIÇOS DE QUALQUER NATUREZA - ISS"},
    {u"11210000", u"TAXAS PELO EXERCÍCIO DO PODER DE POLÍCIA"},
    {u"11220000", u"TAXAS PELA PRESTAÇÃO DE SERVIÇOS"},
    {u"12100000", u"CONTRIBUIÇÕES SOCIAIS"},
    {u"12200000", u"CONTRIBUIÇÕES ECONÔMICAS"},
    {u"13110000", u"ALUGUÉIS"},
    {u"13250100", u"REMUNERAÇÃO DE DEPÓSITOS BANCÁRIOS"},
    {u"16000000", u"RECEITA DE SERVIÇOS"},
    {u"17210102", u"COTA-PARTE DO FUNDO DE PARTICIPAÇÃO DOS MUNICÍPIOS"},
    {u"17210105", u"COTA-PARTE DO IMPOSTO SOBRE A PROPRIEDADE TERRITORIAL RURAL"},
    {u"17213300", u"TRANSFERÊNCIAS DE RECURSOS DO SUS - FUNDO A FUNDO"},
    {u"17213500", u"TRANSFERÊNCIAS DE RECURSOS DO FNDE"},
    {u"17220101", u"COTA-PARTE DO ICMS"},
    {u"17220102", u"COTA-PARTE DO IPVA"},
    {u"17240100", u"TRANSFERÊNCIAS DE RECURSOS DO FUNDEB"},
    {u"17610000", u"TRANSFERÊNCIAS DE CONVÊNIOS DA UNIÃO"},
    {u"19110000", u"MULTAS E JUROS DE MORA DOS TRIBUTOS"},
    {u"19310000", u"RECEITA DA DÍVIDA ATIVA TRIBUTÁRIA"},
    {u"22100000", u"ALIENAÇÃO DE BENS MÓVEIS"},
    {u"24710000", u"TRANSFERÊNCIAS DE CONVÊNIOS DA UNIÃO PARA INVESTIMENTOS"},
};
// These are indexes into kRevenueCodes. revenueAccounts() stores the key of row i == kIrrfCode (or
// kIssCode) as m_irrf (or m_iss). This works because the first rows there go one per code, in
// order, to the prefeitura.
constexpr int kIrrfCode = 1; // 1112.04.31: income tax withheld
constexpr int kIssCode = 4;  // 1113.05.00: service tax withheld

// Consignments withheld from payments: the suite's item, the court's expense
// and revenue codes, and the liability account of both sides.
struct Consignment {
    const char16_t* name;
    const char16_t* expenseCode;
    const char16_t* revenueCode;
    const char16_t* balco;
};
// Order matters. m_consignmentExpense and m_withheldRevenue are indexed by these positions.
// revenue() uses the last two for third-party deposits. payOrder treats the positions
// kConsignmentCount and kConsignmentCount + 1 as income tax and service tax.
const Consignment kConsignments[] = {
    {u"CONSIGNAÇÃO - INSS", u"20000013", u"10000010", u"322111"},
    {u"CONSIGNAÇÃO - PREVIDÊNCIA PRÓPRIA", u"20000014", u"10000011", u"322112"},
    {u"CONSIGNAÇÃO - ISS", u"20000015", u"10000012", u"322113"},
    {u"CONSIGNAÇÃO - IMPOSTO DE RENDA", u"20000016", u"10000013", u"322114"},
    {u"CONSIGNAÇÃO - OUTRAS", u"20000017", u"10000014", u"322115"},
    {u"CONSIGNAÇÃO - PENSÃO ALIMENTÍCIA", u"20000024", u"10000022", u"322116"},
    {u"CONSIGNAÇÃO - EMPRÉSTIMOS BANCÁRIOS", u"20000025", u"10000023", u"322117"},
    {u"CONSIGNAÇÃO - PLANO DE SAÚDE", u"20000026", u"10000024", u"322118"},
    {u"DEPÓSITOS DE TERCEIROS", u"20000018", u"10000016", u"322211"},
    {u"CAUÇÕES", u"20000029", u"10000027", u"322212"},
};
// Ten consignments. Each entity gets ten expense items and ten revenue items for them.
constexpr int kConsignmentCount = int(std::size(kConsignments));

// Pairs of the VINCODIGO and VINCODIGO_TCE values, matched by position with kFundingNames. Both
// arrays must keep the same length.
const std::pair<const char16_t*, const char16_t*> kFundingSources[] = {
    {u"001", u"00"}, {u"101", u"18"}, {u"102", u"19"}, {u"103", u"01"}, {u"104", u"02"}, {u"105", u"14"},
    {u"106", u"15"}, {u"107", u"16"}, {u"108", u"24"}, {u"109", u"22"}, {u"110", u"29"}, {u"111", u"92"}};
constexpr QStringView kFundingNames[] = {
    u"RECURSOS ORDINÁRIOS", u"FUNDEB 60% - MAGISTÉRIO", u"FUNDEB 40% - OUTRAS DESPESAS", u"MDE - 25%",
    u"SAÚDE - 15%", u"PAB FIXO", u"PSF/PACS", u"FNAS", u"CONVÊNIOS", u"CIDE", u"ROYALTIES",
    u"OPERAÇÕES DE CRÉDITO"};
// Written as VINGRUPO both for the funding register and for every commitment.
constexpr QStringView kFundingGroup = u"SCL";

// The first text is written as LICIT in CADLIC and DESPES. The second is the MODALIDADE of the
// TCEPI tables. Indexes 5 and 6 get a single bidder in procurements().
const std::pair<const char16_t*, const char16_t*> kModalities[] = {
    {u"PREGAO PRESENCIAL", u"0 - Pregão (Eletrônico e Press"},
    {u"TOMADA DE PRECOS", u"2 - Tomada de Preço"},
    {u"TOMADA DE PRECOS - Obra", u"2 - Tomada de Preço"},
    {u"CONCORRENCIA PUBLICA", u"1 - Concorrência"},
    {u"CONVITE", u"3 - Convite"},
    {u"DISPENSA DE LICITACAO", u"6 - Dispensa por Valor"},
    {u"INEXIGIBILIDADE", u"7 - Inexigibilidade"},
};
// Parallel to kModalities. The weights sum to 100, so pregão wins 35% of the draws.
const int kModalityWeights[] = {35, 10, 5, 3, 10, 30, 7};

// Kinds of journal entry (IE): the court groups 1-3 as budget, 35-36 as
// prior-year payables, the others as financial.
enum Ie {
    IeCommitment = 1,
    IeLiquidation = 2,
    IePayment = 5,
    IeRevenue = 10,
    IeExtraRevenue = 12,
    IeExtraPayment = 14,
    IeTransfer = 18,
    IePriorPayment = 35,
    IePriorCancel = 36,
};
// The kinds that otherEntries draws for its filler entries.
const int kOtherIe[] = {20, 21, 22, 24, 26, 28, 30, 31, 33, 37, 38, 40};

// Control accounts of the budget execution.
const QString kCreditAvailable = QStringLiteral("491101");
const QString kCommitted = QStringLiteral("491201");
const QString kLiquidated = QStringLiteral("491301");
const QString kPaid = QStringLiteral("491401");
const QString kRevenueForecast = QStringLiteral("492101");
const QString kRevenueRealised = QStringLiteral("492201");
// Credited when an expense is liquidated and debited when it is paid. otherEntries also uses it as
// the credit side of its filler.
const QString kSuppliersPayable = QStringLiteral("323101");
// The entities' cash accounts post here. The bank accounts 311210 to 311299 added by chart() sit
// under the same group.
const QString kCash = QStringLiteral("311101");
// The liability of processed prior-year payables. It is debited when they are paid and when they
// are cancelled.
const QString kPriorProcessed = QStringLiteral("321101");
const QString kPriorUnprocessed = QStringLiteral("321102");
// Debited by the prefeitura's monthly transfer. The chamber's side is credited to
// kTransferReceived.
const QString kTransferGranted = QStringLiteral("411102");
const QString kTransferReceived = QStringLiteral("211102");

// ---------------------------------------------------------------- generated registers

struct Unit {
    QString codlo;
    // Position in kEntities, not the EMPRESA code.
    int entity; // index into kEntities
};

// A budget line: its DESDIS key, the indexes of its entity, classification and funding, and its
// insertion date. fichaOf avoids lines inserted after a commitment's date.
struct Ficha {
    int ficha;
    int entity;
    int cls; // index into kClassifications
    int funding;
    QDate inserted;
};

// A bank or cash account: its DESCON key, its accounting account, its owner entity, its opening
// date, and whether it is the entity's cash account.
struct BankAccount {
    QString conta;
    QString balco;
    int entity;
    QDate opened;
    bool cash;
};

// A supplier as written to DESFOR, kept for picks in procurements, contracts and commitments.
struct Supplier {
    int codif;
    QString insmf; // null for the few without a document
    QString nome;
};

struct Procurement {
    QString numlic;
    int modality;
    QDate homologated;
    QList<int> bidders; // supplier indexes
    // Always the first bidder, whose proposal equals the procurement value.
    int winner;
};

struct Contract {
    QString codigo;
    int supplier;
    QDate signedOn;
    // An index into m_procurements. It is left at -1 when no homologated procurement was found in
    // ten tries.
    int procurement; // -1 when none
    // Counts the amendment terms already written, so that the next term gets the following number.
    int amendments = 0;
};

// A current or prior-year commitment. pay, payOrder and reverse read it again after commitment()
// has written it.
struct Commitment {
    int pkemp;
    // Numbered per entity, and shared with the cancellations that also draw from m_nempg.
    // Prior-year payables use their own series from 5001.
    int nempg;
    int entity;
    int ficha; // DESDIS key
    int supplier;
    int funding;
    QDate date;
    // The committed amount in cents.
    qint64 cents;
    bool prior; // a payable of an earlier exercise
};

// ---------------------------------------------------------------- the generator

class Generator {
public:
    // The seed is a constant, so every run with the same scale writes the same rows.
    Generator(fb::Connection& con, int scale) : m_L(con), m_scale(scale), m_rng(0x5A6E5D2010ull + 7) {}

    // Every step draws from the one Rng, so reordering the steps or adding a draw changes every
    // value after it. Each step also needs the vectors of those before it. The final commit
    // flushes the last partial batch.
    void run() {
        prepareTables();
        entities();
        registers();
        chart();
        suppliers();
        fichas();
        revenueAccounts();
        bankAccounts();
        works();
        procurements();
        priorPayables();
        for (int month = 1; month <= 3; ++month)
            execution(month);
        april();
        m_L.commit();
    }

private:
    // -------------------------------------------------------------- helpers

    int count(double perScale, int minimum = 1) const {
        return std::max(minimum, int(std::lround(perScale * m_scale)));
    }
    // Scales the monthly volumes. At scale 100, execution writes 4 000, 5 000 and 10 000
    // commitments for January, February and March.
    static double monthWeight(int month) { return month == 1 ? 0.4 : month == 2 ? 0.5 : 1.0; }
    // Walks the cumulative weights. With u = 0.60, the prefeitura (0.50) leaves 0.10, the chamber
    // (0.03) leaves 0.07, and the health fund (0.14) takes it below zero, so index 2 is returned.
    // If rounding leaves u at zero or above after all eight entities, index 0 is returned.
    int entityIndexByWeight() {
        double u = m_rng.unit();
        for (int i = 0; i < kEntityCount; ++i) {
            u -= kEntities[i].weight;
            if (u < 0)
                return i;
        }
        return 0;
    }
    // Converts a kEntities index into the EMPRESA value written to the database.
    int code(int entity) const { return kEntities[entity].code; }
    // The insertion date of registers that exist from the start of the exercise.
    QDate january() const { return QDate(2010, 1, 4); }

    // Suppliers: most work for the municipality now and then, some often.
    int supplierIndex() {
        // 40% of draws go to the first twentieth of the suppliers. With 10 000 suppliers, indexes
        // 0 to 499 take those draws on top of their share of the uniform ones. max keeps the bound
        // at 0 for very short lists.
        if (m_rng.chance(0.4))
            return m_rng.range(0, std::max(0, int(m_suppliers.size()) / 20 - 1));
        return m_rng.range(0, int(m_suppliers.size()) - 1);
    }

    // With allowCash, 5% of calls return the entity's cash account. Otherwise it tries up to eight
    // random accounts of the entity that were opened on or before the date. If none is found, it
    // falls back to the entity's first account, which bankAccounts() opens at the start of the
    // year. The returned reference points into m_banks, which stops growing once bankAccounts() is
    // done.
    const BankAccount& bankOf(int entity, bool allowCash, QDate on) {
        const auto& list = m_banksOf[entity];
        if (allowCash && m_rng.chance(0.05))
            return m_banks[m_cashOf[entity]];
        for (int tries = 0; tries < 8; ++tries) {
            const BankAccount& b = m_banks[list[std::size_t(m_rng.next() % list.size())]];
            if (b.opened <= on)
                return b;
        }
        return m_banks[list.front()];
    }

    // Returns an index into m_fichas, not a key. It tries up to eight random lines of the entity
    // that were inserted by the date. If none is found, it falls back to the entity's first line,
    // which fichas() dates in January.
    int fichaOf(int entity, QDate on) {
        const auto& list = m_fichasOf[entity];
        for (int tries = 0; tries < 8; ++tries) {
            const int f = list[std::size_t(m_rng.next() % list.size())];
            if (m_fichas[f].inserted <= on)
                return f;
        }
        return list.front();
    }

    // -------------------------------------------------------------- journal

    struct Pair {
        QString debit;
        QString credit;
        qint64 cents;
    };

    // Writes each pair as a debit line and a credit line under one entry number, so every entry
    // balances pair by pair. A pair of zero cents is skipped, which lets callers pass an optional
    // pair as 0. An entry dated after kCutoff writes nothing and uses no number.
    void entry(int ie, int entity, QDate date, const QString& histor, std::initializer_list<Pair> pairs) {
        if (date > kCutoff)
            return;
        // Entry numbers run 1, 2, 3, … separately for each kind.
        const int imp = ++m_imp[ie];
        for (const Pair& p : pairs) {
            if (p.cents == 0)
                continue;
            // The first line debits p.debit: CREDI is 0 and DEBIT is the amount, in the column
            // order of the CONDIA statement.
            m_L.insert(m_tCondia, ie, imp, code(entity), p.debit, date, money(0), money(p.cents), histor);
            m_L.insert(m_tCondia, ie, imp, code(entity), p.credit, date, money(p.cents), money(0), histor);
            // otherEntries compares this count with its target for the month.
            m_lines[date.month()] += 2;
        }
    }

    // Writes one ORDCAI row, where credit is money in and debit is money out. Cash moves clear on
    // their own day. Other moves clear 0 to 6 days later, except 2% that keep an invalid clearing
    // date, so a late March move may clear in April. An ordpg of 0 passes a null text and so binds
    // NULL.
    void bankMove(const BankAccount& b, QDate date, qint64 credit, qint64 debit, const QString& cheque,
                  const QString& histor, int ordpg) {
        QDate cleared;
        if (b.cash)
            cleared = date;
        else if (!m_rng.chance(0.02))
            cleared = date.addDays(m_rng.range(0, 6));
        m_L.insert(m_tOrdcai, b.conta, date, money(credit), money(debit), cheque, histor, cleared,
                   ordpg ? QString::number(ordpg) : QString());
    }

    // -------------------------------------------------------------- statements

    void prepareTables() {
        // Each call reserves the next table index, and the m_t members keep these indexes for
        // insert(). The order of the '?' marks in each text is the order in which the callers pass
        // their values.
        auto t = [&](const char* sql) { return m_L.table(QString::fromUtf8(sql)); };
        m_tEmpresa = t("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (?, ?, ?)");
        m_tUnidade = t("INSERT INTO TABUNIDADE (CODLO, NOME, PODER, DT_INSERIR) VALUES (?, ?, ?, ?)");
        m_tPrograma = t("INSERT INTO TABPROGRAMA (PROGRAMA, NOME, DT_INSERIR) VALUES (?, ?, ?)");
        m_tPpaPrograma = t("INSERT INTO PPATABPROGRAMAS (PROGRAMA, NOME, OBJETIVOS, PUBLICO_ALVO) VALUES (?, ?, ?, ?)");
        m_tProjativ = t("INSERT INTO TABPROJATIV (PROJATIV, NOME, DT_INSERIR) VALUES (?, ?, ?)");
        // A MERGE whose only branch is WHEN NOT MATCHED leaves a row with an existing key
        // untouched instead of failing. The other MERGE statements below work the same way.
        // chart() relies on this when several revenue codes map to one account.
        m_tConpla = t("MERGE INTO CONPLA T USING (SELECT CAST(? AS VARCHAR(14)) AS BALCO, CAST(? AS VARCHAR(80)) AS "
                      "TITCO, CAST(? AS CHAR(1)) AS D_C FROM RDB$DATABASE) S ON T.BALCO = S.BALCO "
                      "WHEN NOT MATCHED THEN INSERT (BALCO, TITCO, D_C) VALUES (S.BALCO, S.TITCO, S.D_C)");
        // Keyed by entity and account, so each entity gets its own copy of the chart.
        m_tConplaQora = t("MERGE INTO CONPLA_QORA T USING (SELECT CAST(? AS INTEGER) AS EMPRESA, CAST(? AS "
                          "VARCHAR(14)) AS BALCO, CAST(? AS VARCHAR(80)) AS TITCO, CAST(? AS CHAR(1)) AS D_C, "
                          "CAST(? AS DATE) AS DT_INSERIR FROM RDB$DATABASE) S ON T.EMPRESA = S.EMPRESA AND "
                          "T.BALCO = S.BALCO WHEN NOT MATCHED THEN INSERT (EMPRESA, BALCO, TITCO, D_C, "
                          "DT_INSERIR) VALUES (S.EMPRESA, S.BALCO, S.TITCO, S.D_C, S.DT_INSERIR)");
        m_tConplaFuncao = t("MERGE INTO CONPLA_FUNCAO T USING (SELECT CAST(? AS VARCHAR(14)) AS BALCO, CAST(? AS "
                            "VARCHAR(500)) AS FUNCAO, CAST(? AS VARCHAR(1000)) AS FUNCIONAMENTO FROM RDB$DATABASE) "
                            "S ON T.BALCO = S.BALCO WHEN NOT MATCHED THEN INSERT (BALCO, FUNCAO, FUNCIONAMENTO) "
                            "VALUES (S.BALCO, S.FUNCAO, S.FUNCIONAMENTO)");
        m_tFornecedor = t("INSERT INTO DESFOR (CODIF, NOME, NOM_FANT, INSMF, ENDERE, CEPCI, UF) "
                          "VALUES (?, ?, ?, ?, ?, ?, ?)");
        m_tVincodigo = t("MERGE INTO VINCODIGO T USING (SELECT CAST(? AS VARCHAR(3)) AS VINGRUPO, CAST(? AS "
                         "VARCHAR(3)) AS VINCODIGO, CAST(? AS VARCHAR(40)) AS VINCODIGONOME, CAST(? AS VARCHAR(4)) "
                         "AS VINCODIGO_TCE FROM RDB$DATABASE) S ON T.VINGRUPO = S.VINGRUPO AND T.VINCODIGO = "
                         "S.VINCODIGO WHEN NOT MATCHED THEN INSERT (VINGRUPO, VINCODIGO, VINCODIGONOME, "
                         "VINCODIGO_TCE) VALUES (S.VINGRUPO, S.VINCODIGO, S.VINCODIGONOME, S.VINCODIGO_TCE)");
        // Budget lines and extra-budget expense items share this statement. The extra-budget items
        // bind NULL to the classification columns.
        m_tDesdis = t("INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, "
                      "CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, CREDITO, DOTAC, EXTRA, BALCO, BALCO_TCE, EXP_TCE, "
                      "DT_INSERIR) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        m_tDesorc = t("INSERT INTO DESORC (EMPRESA, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, "
                      "GRUPO, MODALIDADE, ELEMENTO, VALOR) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        m_tRectab = t("MERGE INTO RECTAB T USING (SELECT CAST(? AS VARCHAR(13)) AS CODRE, CAST(? AS VARCHAR(80)) "
                      "AS NOMRE FROM RDB$DATABASE) S ON T.CODRE = S.CODRE WHEN NOT MATCHED THEN INSERT (CODRE, "
                      "NOMRE) VALUES (S.CODRE, S.NOMRE)");
        // Budget revenue lines, consignment revenue items and the transfer received all go through
        // this statement, told apart by their EXP_TCE and EXTRA values.
        m_tRecdis = t("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, BALCO, BALCO_TCE, EXP_TCE, EXTRA, ORCADA) "
                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
        m_tDescon = t("INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, RECUR, BALCO, CONTAC, FONCODIGO, DTLAN, "
                      "SALDOINICIAL, DATA_ENCERRA, DT_INSERIR) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        m_tObra = t("INSERT INTO CADOBRA (SEQUENCIAL, NUMERO, ANO, EMPRESA, DATA, INCORPORAVEL, LOCALIZACAO, "
                    "DESCRICAO, TIPO, CATEGORIA, FONTE, ESTIMATIVA, DATAINI, DATACON, DATAREC, SITUACAO) "
                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        // The suite's procurement register. Its NUMLIC links to PROLIC, CADPRO, CONTRATOS and
        // DESPES.
        m_tCadlic = t("INSERT INTO CADLIC (NUMLIC, LICIT, DATAE, DTHOM, VALOR, DISCR) VALUES (?, ?, ?, ?, ?, ?)");
        m_tProlic = t("INSERT INTO PROLIC (NUMLIC, CODIF) VALUES (?, ?)");
        m_tCadpro = t("INSERT INTO CADPRO (NUMLIC, CODIF, ITEM, DESCRICAO, QUANT, VAUN1) VALUES (?, ?, ?, ?, ?, ?)");
        m_tTceLicit = t("INSERT INTO TCEPI_LICIT (EMPRESA, NUMERO, MODALIDADE, TIPO, DATAHOMO, VALOR, PROPOSTA, "
                        "DESCRICAO) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
        m_tTcePart = t("INSERT INTO TCEPI_PARTICIPANTES (EMPRESA, NUMERO, MODALIDADE, DOCUMENTO, NOME) "
                       "VALUES (?, ?, ?, ?, ?)");
        m_tTceProp = t("INSERT INTO TCEPI_PROPOSTA (EMPRESA, NUMERO, MODALIDADE, DOCUMENTO, VALOR, SITUACAO) "
                       "VALUES (?, ?, ?, ?, ?, ?)");
        m_tContrato = t("INSERT INTO CONTRATOS (CODIGO, CODIF, DTASSI, VIGENI, VIGENF, NPROLI, VALCON, OBJETO) "
                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
        m_tAditivo = t("INSERT INTO CONTRATOSADITAMENTO (CONTRATO, TERMO, DTLAN, DESCRICAO, VALOR) "
                       "VALUES (?, ?, ?, ?, ?)");
        m_tDecreto = t("INSERT INTO CADDECRETO (DECRETO, LEI, DTLAN, EMENTA) VALUES (?, ?, ?, ?)");
        m_tDesald = t("INSERT INTO DESALD (FICHA, DECRETO, IE, VALOR, DTLAN) VALUES (?, ?, ?, ?, ?)");
        // PKEMPA links a cancellation to the commitment it reduces. It is NULL for commitments
        // themselves.
        m_tDespes = t("INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, CODIF, NEMPG, TPEM, DATAE, VADEM, CATEGORIA, "
                      "GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, LICIT, NUMLIC, PRODU, DTLIQ, CODOBRA, DOCUM, "
                      "VINGRUPO, VINCODIGO, CODLO_ANT, CONTRATO) "
                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        // The parts of a liquidation split into installments, numbered from 1 per commitment.
        m_tDessub = t("INSERT INTO DESSUB (PKEMP, NUMSUB, DOC, DATAE, DTLIQ, VALOR) VALUES (?, ?, ?, ?, ?, ?)");
        m_tOrdpag = t("INSERT INTO ORDPAG (ORDPG, EMPRESA, DTPAG, COMP, FICHA, CONTA, CHEQN, VALOR, HISTOR) "
                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
        // The shares of a payment order: the net payment first, then one share per withholding.
        m_tRateio = t("INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ITEM, PKEMP, NEMPG, NUMSUB, DESCO, ANULA, CONTA, "
                      "CHEQN, VALOR, DTLAN, EMPRESA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        m_tReceit = t("INSERT INTO RECEIT (FICHA, DTLAN, VAREC, PKEMP, NUMSUB, CONTA, HISTOR) "
                      "VALUES (?, ?, ?, ?, ?, ?, ?)");
        m_tOrdcai = t("INSERT INTO ORDCAI (CONTA, DTLAN, CREDI, DEBIT, CHEQN, HISTOR, DTCONC, ORDPG) "
                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
        // Journal lines. Each entry() pair writes two rows.
        m_tCondia = t("INSERT INTO CONDIA (IE, IMP, EMPRESA, BALCO, DATAE, CREDI, DEBIT, HISTOR) "
                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    }

    // -------------------------------------------------------------- registers

    void entities() {
        // Entities that the small demo already loads are skipped. The new ones get a fixed town
        // suffix on their name.
        for (const EntityDef& e : kEntities)
            if (!e.existing)
                m_L.insert(m_tEmpresa, e.code, QString::fromUtf16(e.name) + QStringLiteral(" DE BOA ESPERANÇA"),
                           e.codaudesp);
    }

    // Budget units, programmes and actions. A few were created in March, as
    // a reorganisation of the administration would.
    void registers() {
        const QDate march(2010, 3, 15);
        // Scale 100 gives 60 units. The clamp keeps at least one unit per entity and at most 900,
        // so the three-digit block in codlo never exceeds 010.
        const int units = std::clamp(m_scale * 6 / 10, kEntityCount, 900);
        m_unitsOf.assign(kEntityCount, {});
        for (int i = 0; i < units; ++i) {
            // The first eight units go one to each entity, so no m_unitsOf list is empty. fichas()
            // and the prior-year code pick from these lists.
            const int e = i < kEntityCount ? i : entityIndexByWeight();
            const bool legislative = kEntities[e].code == 2;
            // The first digit is 2 for the chamber and 1 otherwise. Then come 10 to 99, cycling
            // with i, and a three-digit block that grows every 90 units. Unit 95 of the prefeitura
            // gets "1" + "15" + "002", which is 115002.
            const QString codlo = QString(legislative ? u'2' : u'1') + zeros(10 + i % 90, 2) + zeros(1 + i / 90, 3);
            const QString area = kAreas[std::size_t(i) % std::size(kAreas)].toString();
            // Units past the first 18 repeat an area, so they get " - UNIDADE i" to keep their
            // names apart.
            const QString nome = (legislative ? QStringLiteral("CÂMARA MUNICIPAL - ") + area
                                              : QStringLiteral("SECRETARIA MUNICIPAL DE ") + area) +
                                 (i >= int(std::size(kAreas)) ? QStringLiteral(" - UNIDADE ") + QString::number(i) : QString());
            // Every 33rd unit (i % 33 == 32) is dated mid-March. The others get the January date.
            m_L.insert(m_tUnidade, codlo, nome, QString(legislative ? u'2' : u'1'),
                       i % 33 == 32 ? march : january());
            m_units.push_back({codlo, e});
            m_unitsOf[e].push_back(int(m_units.size()) - 1);
        }

        // Scale 100 gives 60 programmes, coded 0100, 0101 and so on.
        const int programmes = std::clamp(10 + m_scale / 2, 10, 800);
        for (int i = 0; i < programmes; ++i) {
            const QString prog = zeros(100 + i, 4);
            const QString nome = QStringLiteral("PROGRAMA DE ") + kAreas[std::size_t(i) % std::size(kAreas)].toString() +
                                 QStringLiteral(" ") + QString::number(i + 1);
            m_L.insert(m_tPrograma, prog, nome, i % 29 == 28 ? march : january());
            if (i % 20 != 19) // a few programmes of the budget lack their plan objectives
                m_L.insert(m_tPpaPrograma, prog, nome, prose(m_rng, m_rng.range(60, 400)),
                           QStringLiteral("POPULAÇÃO DO MUNICÍPIO"));
            m_programmes.append(prog);
        }

        // Scale 100 gives 220 actions. The clamp of 1800 keeps 100 + i / 2 within three digits, up
        // to 999.
        const int actions = std::clamp(20 + 2 * m_scale, 20, 1800);
        for (int i = 0; i < actions; ++i) {
            // Even i gets a leading 1 and odd i a leading 2, with a shared number: actions 0 and 1
            // are 1100 and 2100.
            const QString code = QString(i % 2 ? u'2' : u'1') + zeros(100 + i / 2, 3);
            const QString nome = kActionVerbs[std::size_t(i) % std::size(kActionVerbs)].toString() + QLatin1Char(' ') +
                                 kAreas[std::size_t(i / 3) % std::size(kAreas)].toString() +
                                 QStringLiteral(" - ") + QString::number(i / 2 + 1);
            m_L.insert(m_tProjativ, code, nome, i % 31 == 30 ? march : january());
            m_actions.append(code);
        }

        // The funding register. Budget lines and commitments refer to it by position in
        // kFundingSources.
        for (std::size_t i = 0; i < std::size(kFundingSources); ++i)
            m_L.insert(m_tVincodigo, kFundingGroup.toString(), QString::fromUtf16(kFundingSources[i].first),
                       kFundingNames[i].toString(), QString::fromUtf16(kFundingSources[i].second));
    }

    // The chart of accounts: every entity has the same analytic accounts;
    // the general chart adds the synthetic accounts above them.
    void chart() {
        // An analytic account with its title and its debit or credit side.
        struct Acc {
            QString balco;
            QString titco;
            QChar dc;
        };
        QList<Acc> accounts;
        // One account per budget revenue code, through revenueBalco. Titles are cut to the 80
        // characters of the column.
        for (const auto& r : kRevenueCodes) {
            const QString c = QString::fromUtf16(r.first);
            accounts.append({revenueBalco(c), QString::fromUtf16(r.second).left(80), u'C'});
        }
        for (const Classification& c : kClassifications)
            accounts.append({expenseBalco(c),
                             QStringLiteral("DESPESA ") + QString::fromUtf16(c.cat) + QLatin1Char('.') +
                                 QString::fromUtf16(c.grp) + QLatin1Char('.') + QString::fromUtf16(c.mod) +
                                 QLatin1Char('.') + QString::fromUtf16(c.elem),
                             u'D'});
        accounts.append({kCash, QStringLiteral("CAIXA GERAL"), u'D'});
        // Ninety bank accounts, 311210 to 311299. bankAccounts() spreads its accounts over them
        // with 10 + i % 90.
        for (int n = 10; n < 100; ++n)
            accounts.append({QStringLiteral("3112") + QString::number(n),
                             QStringLiteral("BANCOS CONTA MOVIMENTO - GRUPO ") + QString::number(n), u'D'});
        accounts.append({kPriorProcessed, QStringLiteral("RESTOS A PAGAR PROCESSADOS"), u'C'});
        accounts.append({kPriorUnprocessed, QStringLiteral("RESTOS A PAGAR NÃO PROCESSADOS"), u'C'});
        accounts.append({kSuppliersPayable, QStringLiteral("FORNECEDORES A PAGAR"), u'C'});
        for (const Consignment& c : kConsignments)
            accounts.append({QString::fromUtf16(c.balco), QString::fromUtf16(c.name), u'C'});
        accounts.append({kCreditAvailable, QStringLiteral("CRÉDITO DISPONÍVEL"), u'D'});
        accounts.append({kCommitted, QStringLiteral("CRÉDITO EMPENHADO A LIQUIDAR"), u'C'});
        accounts.append({kLiquidated, QStringLiteral("CRÉDITO EMPENHADO LIQUIDADO A PAGAR"), u'C'});
        accounts.append({kPaid, QStringLiteral("CRÉDITO EMPENHADO LIQUIDADO PAGO"), u'C'});
        accounts.append({kRevenueForecast, QStringLiteral("PREVISÃO INICIAL DA RECEITA"), u'D'});
        accounts.append({kRevenueRealised, QStringLiteral("RECEITA REALIZADA"), u'C'});
        accounts.append({kTransferGranted, QStringLiteral("TRANSFERÊNCIA FINANCEIRA CONCEDIDA"), u'D'});
        accounts.append({kTransferReceived, QStringLiteral("TRANSFERÊNCIA FINANCEIRA RECEBIDA"), u'C'});

        // For each account, its prefixes of 4, 3, 2 and 1 digits, padded with zeros to six digits,
        // become group accounts written once. 311101 adds 311100, 311000, 310000 and 300000. A
        // prefix equal to the account itself is skipped. A group takes the side of the first
        // account that produced it.
        QSet<QString> synthetic;
        for (const Acc& a : accounts) {
            m_L.insert(m_tConpla, a.balco, a.titco, QString(a.dc));
            for (int keep : {4, 3, 2, 1}) {
                const QString s = a.balco.left(keep) + QString(6 - keep, u'0');
                if (s != a.balco && !synthetic.contains(s)) {
                    synthetic.insert(s);
                    m_L.insert(m_tConpla, s, QStringLiteral("GRUPO ") + s, QString(a.dc));
                }
            }
            // Only cash, bank and consignment accounts (prefixes 311 and 322) get a description of
            // their use.
            if (a.balco.startsWith(u"311") || a.balco.startsWith(u"322"))
                m_L.insert(m_tConplaFuncao, a.balco,
                           QStringLiteral("Registra a movimentação da conta ") + a.titco + QLatin1Char('.'),
                           QStringLiteral("Debitada pelas entradas; creditada pelas saídas."));
        }
        // A handful of bank accounting accounts were opened in March.
        const QDate march(2010, 3, 8);
        // Every entity receives every analytic account. Bank accounts 311295 to 311299 are the
        // ones dated in March, the others in January.
        for (int e = 0; e < kEntityCount; ++e)
            for (const Acc& a : accounts)
                m_L.insert(m_tConplaQora, code(e), a.balco, a.titco, QString(a.dc),
                           a.balco.startsWith(u"31129") && a.balco.at(5).digitValue() >= 5 ? march : january());
    }

    // For example, 11120200 gives "1" + "112" + "0" + "1", which is 111201. Different codes can
    // share an account: 17210102 and 17210105 both give 172101, and the MERGE keeps the first
    // title.
    static QString revenueBalco(const QString& digits) {
        return QStringLiteral("1") + digits.mid(1, 3) + QStringLiteral("0") + digits.left(1);
    }
    static QString expenseBalco(const Classification& c) {
        return QStringLiteral("2") + QString::fromUtf16(c.cat) + QString::fromUtf16(c.grp) +
               QString::fromUtf16(c.elem) + QStringLiteral("1");
    }

    void suppliers() {
        // 10 000 suppliers at scale 100. The minimum of 50 keeps the favoured twentieth non-empty.
        const int n = count(100, 50);
        m_suppliers.reserve(std::size_t(n));
        for (int i = 0; i < n; ++i) {
            const int codif = kFirstKey + i;
            Supplier s;
            s.codif = codif;
            QString fantasia;
            // One draw splits the cases: below 0.60 a company with a CNPJ, from 0.60 to 0.975 a
            // person with a formatted CPF, from 0.975 to 0.985 a CPF of bare digits, and from
            // 0.985 up a person with a null document.
            const double r = m_rng.unit();
            if (r < 0.60) {
                const QString trade = m_rng.pick(kTrades).toString();
                s.nome = trade + QLatin1Char(' ') + m_rng.pick(kSurnames).toString();
                s.nome += QLatin1Char(' ') + m_rng.pick(kCompanyEnds).toString();
                fantasia = trade + QLatin1Char(' ') + m_rng.pick(kTowns).toString();
                // The document is derived from the supplier code, so reruns give the same number
                // to the same supplier. Only companies get a trade name. For people, fantasia
                // stays null and binds NULL.
                s.insmf = cnpj(codif);
            } else {
                s.nome = upperName(m_rng);
                // Some people are registered with the CPF typed without
                // punctuation, a few without any document.
                if (r < 0.975)
                    s.insmf = cpf(codif);
                else if (r < 0.985)
                    s.insmf = cpf(codif).remove(QLatin1Char('.')).remove(QLatin1Char('-'));
            }
            const QString endereco = address(m_rng);
            const QString town = m_rng.pick(kTowns).toString();
            // UF is fixed; the town goes to CEPCI.
            m_L.insert(m_tFornecedor, codif, s.nome, fantasia, s.insmf, endereco, town, QStringLiteral("PB"));
            m_suppliers.push_back(s);
        }
    }

    // Budget lines and the extra-budget expense items of every entity.
    void fichas() {
        int classWeight = 0;
        for (const Classification& c : kClassifications)
            classWeight += c.weight;
        m_fichasOf.assign(kEntityCount, {});
        // 2 000 budget lines at scale 100, and at least 40, which covers one per entity.
        const int n = count(20, 40);
        const QDate march(2010, 3, 12);
        for (int i = 0; i < n; ++i) {
            const int e = i < kEntityCount ? i : entityIndexByWeight();
            // A weighted pick over kClassifications. w = 10 passes the first weight, 8, leaving 2.
            // That is below the second weight, 4, so cls is 1.
            int w = m_rng.range(0, classWeight - 1), cls = 0;
            while (w >= kClassifications[cls].weight)
                w -= kClassifications[cls++].weight;
            const Classification& c = kClassifications[cls];
            const auto& fn = m_rng.pick(kFunctions);
            // Picks one of the entity's own units. The list is non-empty because registers() gave
            // each entity a unit first.
            const QString codlo = m_units[std::size_t(m_rng.pick(m_unitsOf[e]))].codlo;
            const QString prog = m_programmes.at(m_rng.range(0, int(m_programmes.size()) - 1));
            const QString acao = m_actions.at(m_rng.range(0, int(m_actions.size()) - 1));
            // Every 37th line is an 'E' credit dated in March. The rest are 'O' and dated in
            // January.
            const bool special = i % 37 == 36;
            const QDate inserted = special ? march : january();
            const qint64 dotac = m_rng.cents(5000, 3000000);
            const int ficha = kFirstKey + i;
            m_L.insert(m_tDesdis, ficha, code(e), codlo, QString::fromUtf16(fn.first), QString::fromUtf16(fn.second),
                       prog, acao, QString::fromUtf16(c.cat), QString::fromUtf16(c.grp), QString::fromUtf16(c.mod),
                       QString::fromUtf16(c.elem), QString(special ? u'E' : u'O'), money(dotac), QStringLiteral("N"),
                       QString(), QString(), QString(), inserted);
            // The budget itself, with the same classification and allocation as the DESDIS line.
            m_L.insert(m_tDesorc, code(e), codlo, QString::fromUtf16(fn.first), QString::fromUtf16(fn.second), prog,
                       acao, QString::fromUtf16(c.cat), QString::fromUtf16(c.grp), QString::fromUtf16(c.mod),
                       QString::fromUtf16(c.elem), money(dotac));
            // Maps the DESDIS key to its position in m_fichas. commitment() and reverse() look it
            // up.
            m_fichaIndex.insert(ficha, int(m_fichas.size()));
            // The line's funding source, which commitments on it inherit.
            m_fichas.push_back({ficha, e, cls, int(m_rng.next() % std::size(kFundingSources)), inserted});
            m_fichasOf[e].push_back(int(m_fichas.size()) - 1);
        }

        // Extra-budget expense items: consignments, prior-year payables, and
        // the prefeitura's monthly transfer to the chamber (not related: it
        // goes to the transfer files).
        int key = kFirstKey + 500000;
        // Each entity gets ten consignment items, then a processed and an unprocessed prior-year
        // item. Keys run from 600001, so entity 0 takes 600001 to 600010 and then 600011 and
        // 600012. After eight entities, the transfer item is 600097.
        m_consignmentExpense.assign(kEntityCount, {});
        m_priorFicha.assign(kEntityCount, {});
        for (int e = 0; e < kEntityCount; ++e) {
            // Extra-budget items hang on the entity's first unit.
            const QString codlo = m_units[std::size_t(m_unitsOf[e].front())].codlo;
            for (const Consignment& c : kConsignments) {
                m_L.insert(m_tDesdis, key, code(e), codlo, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                           nullptr, nullptr, nullptr, money(0), QStringLiteral("S"), QString::fromUtf16(c.balco),
                           QString::fromUtf16(c.expenseCode), QStringLiteral("S"), january());
                m_consignmentExpense[e].push_back(key++);
            }
            // Order matters. m_priorFicha[e][0] is the processed item and [1] the unprocessed one.
            // commitment() and the cancellations in execution() test against [0].
            for (const QString& balco : {kPriorProcessed, kPriorUnprocessed}) {
                m_L.insert(m_tDesdis, key, code(e), codlo, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                           nullptr, nullptr, nullptr, money(0), QStringLiteral("S"), balco,
                           QStringLiteral("20000010"), QStringLiteral("S"), january());
                m_priorFicha[e].push_back(key++);
            }
        }
        m_transferGranted = key++;
        // The literal 1 is the prefeitura's EMPRESA code. EXP_TCE 'N' keeps this item out of the
        // consignment items.
        m_L.insert(m_tDesdis, m_transferGranted, 1, m_units[std::size_t(m_unitsOf[0].front())].codlo, nullptr,
                   nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, money(0),
                   QStringLiteral("S"), kTransferGranted, QString(), QStringLiteral("N"), january());
    }

    // Budget revenue accounts with their forecast, the consignment revenue
    // items, and the chamber's transfer received.
    void revenueAccounts() {
        QSet<QString> named;
        // Writes each revenue code to RECTAB only once per run, through the set named.
        const auto rectab = [&](const QString& codre, const QString& nome) {
            if (!named.contains(codre)) {
                named.insert(codre);
                m_L.insert(m_tRectab, codre, nome.left(80));
            }
        };
        m_revenueOf.assign(kEntityCount, {});
        m_withheldRevenue.assign(kEntityCount, {});
        int key = kFirstKey;
        // 230 lines at scale 100, and 60 at the least, so every code is used twice at minimum.
        const int n = count(2, 30) + 30;
        for (int i = 0; i < n; ++i) {
            // Every code at least once with the prefeitura (which receives the
            // taxes withheld), then spread over the entities.
            const int e = i < int(std::size(kRevenueCodes)) ? 0 : entityIndexByWeight();
            // The code cycles with i, so line i and line i + 24 share a code at different detail
            // levels.
            const int c = i % int(std::size(kRevenueCodes));
            const QString digits = QString::fromUtf16(kRevenueCodes[c].first);
            const QString nome = QString::fromUtf16(kRevenueCodes[c].second);
            // Formats 11120200 as 1112.02.00.
            const QString n6 = digits.left(4) + QLatin1Char('.') + digits.mid(4, 2) + QLatin1Char('.') + digits.mid(6, 2);
            rectab(n6 + QStringLiteral(".00"), nome);
            // For sub 0, codre equals the ".00" code just written, so no second name is needed.
            // Each later round gets its own detail code, such as .01 and .02.
            const int sub = i / int(std::size(kRevenueCodes));
            const QString codre = n6 + QLatin1Char('.') + zeros(sub, 2);
            if (sub > 0)
                rectab(codre, nome.left(60) + QStringLiteral(" - DETALHAMENTO ") + QString::number(sub));
            // Every tenth line has no forecast.
            const qint64 orcada = i % 10 == 9 ? 0 : m_rng.cents(20000, 40000000);
            // BALCO_TCE receives the raw digits. EXTRA is 'N' for these budget lines and 'S' for
            // the consignment items below.
            m_L.insert(m_tRecdis, key, code(e), codre, revenueBalco(digits), digits, QStringLiteral("S"),
                       QStringLiteral("N"), money(orcada));
            // revenueOf keys run from kFirstKey in step with i, and revenueBalcoOf relies on that.
            m_revenueOf[e].push_back(key);
            if (i == kIrrfCode)
                m_irrf = key;
            if (i == kIssCode)
                m_iss = key;
            ++key;
        }
        // Each entity gets one revenue item per consignment, with codes 9511 to 9520, in
        // kConsignments order.
        for (int e = 0; e < kEntityCount; ++e)
            for (int c = 0; c < kConsignmentCount; ++c) {
                const QString codre = QStringLiteral("95") + zeros(11 + c, 2);
                rectab(codre, QString::fromUtf16(kConsignments[c].name));
                m_L.insert(m_tRecdis, key, code(e), codre, QString::fromUtf16(kConsignments[c].balco),
                           QString::fromUtf16(kConsignments[c].revenueCode), QStringLiteral("S"), QStringLiteral("S"),
                           money(0));
                m_withheldRevenue[e].push_back(key++);
            }
        rectab(QStringLiteral("9531"), QStringLiteral("DUODÉCIMO RECEBIDO DA PREFEITURA"));
        // The literal 2 is the chamber's EMPRESA code. revenue() credits the monthly transfer
        // here.
        m_transferReceived = key++;
        m_L.insert(m_tRecdis, m_transferReceived, 2, QStringLiteral("9531"), kTransferReceived, QString(),
                   QStringLiteral("N"), QStringLiteral("S"), money(0));
    }

    // Bank accounts (about ten per unit of scale) and one cash account per
    // entity. The opening balance is the first movement of each account.
    void bankAccounts() {
        // Pairs of bank code and bank name. The code goes to BANCO, and the name starts the RECUR
        // text.
        static const QStringView banks[][2] = {{u"001", u"BANCO DO BRASIL S/A"},
                                               {u"104", u"CAIXA ECONÔMICA FEDERAL"},
                                               {u"237", u"BANCO BRADESCO S/A"},
                                               {u"033", u"BANCO SANTANDER S/A"},
                                               {u"004", u"BANCO DO NORDESTE DO BRASIL S/A"}};
        static const QStringView purposes[] = {u"FPM", u"ICMS", u"FUNDEB 60%", u"FUNDEB 40%", u"PAB FIXO",
                                               u"PSF", u"FNAS", u"MOVIMENTO", u"ARRECADAÇÃO", u"CONVÊNIO",
                                               u"SALÁRIO-EDUCAÇÃO", u"PNAE", u"PNATE", u"CIDE", u"ROYALTIES"};
        m_banksOf.assign(kEntityCount, {});
        m_cashOf.assign(kEntityCount, 0);
        // 1 000 accounts at scale 100. The first 16 go two to each entity, so every entity has
        // accounts opened at the start of the year.
        const int n = count(10, 2 * kEntityCount);
        const QDate yearStart(2010, 1, 1);
        for (int i = 0; i < n; ++i) {
            const int e = i < 2 * kEntityCount ? i % kEntityCount : entityIndexByWeight();
            const QString number = QString::number(100000 + i);
            // The digit after the dash is (i * 7 + 3) % 10, so account 0 is 100000-3.
            const QString conta = number + QLatin1Char('-') + QString::number((i * 7 + 3) % 10);
            const auto& bank = banks[std::size_t(m_rng.next() % std::size(banks))];
            // Most accounts come from earlier years; a few are opened during
            // the quarter and sent to the court in their month.
            const bool opened = i >= 2 * kEntityCount && m_rng.chance(0.07);
            const QDate openedOn = opened ? weekday(m_rng, m_rng.range(1, 3)) : yearStart;
            // The accounting account cycles over the 90 bank accounts of chart(), so many accounts
            // share one.
            const QString balco = QStringLiteral("3112") + QString::number(10 + i % 90);
            const qint64 saldo = opened ? 0 : m_rng.cents(100000, 20000000);
            QString agencia;
            // 1% of accounts have no agency, which is a null text bound as NULL.
            if (!m_rng.chance(0.01)) {
                agencia = zeros(m_rng.range(100, 9999), 4);
                agencia += QLatin1Char('-') + QString::number(m_rng.range(0, 9));
            }
            const QString recur = bank[1].toString() + QStringLiteral(" - ") + m_rng.pick(purposes).toString();
            const int fonte = m_rng.range(0, 99);
            // 0.5% of the accounts are marked closed in February.
            const QDate closed = m_rng.chance(0.005) ? QDate(2010, 2, 26) : QDate();
            m_L.insert(m_tDescon, conta, code(e), bank[0].toString(), agencia, recur, balco,
                       QStringLiteral("CONTA ") + number, fonte, openedOn, money(saldo), closed,
                       opened ? openedOn : january());
            m_banks.push_back({conta, balco, e, openedOn, false});
            m_banksOf[e].push_back(int(m_banks.size()) - 1);
            // The opening balance goes to ORDCAI as a movement on the first day of the year, and
            // only for accounts that have one.
            if (saldo)
                bankMove(m_banks.back(), yearStart, saldo, 0, QString(), QStringLiteral("SALDO ANTERIOR"), 0);
        }
        // The cash accounts are numbered from 900001-0, after all bank accounts. They have no bank
        // or agency, and they always get an opening movement.
        for (int e = 0; e < kEntityCount; ++e) {
            const QString conta = QString::number(900001 + e) + QStringLiteral("-0");
            const qint64 saldo = m_rng.cents(1000, 50000);
            m_L.insert(m_tDescon, conta, code(e), QString(), QString(),
                       (QStringLiteral("CAIXA GERAL - ") + QString::fromUtf16(kEntities[e].name)).left(60), kCash,
                       QString(), 0, yearStart, money(saldo), QDate(), january());
            m_banks.push_back({conta, kCash, e, yearStart, true});
            // m_cashOf holds the position in m_banks, which bankOf uses when it picks cash.
            m_cashOf[e] = int(m_banks.size()) - 1;
            bankMove(m_banks.back(), yearStart, saldo, 0, QString(), QStringLiteral("SALDO ANTERIOR"), 0);
        }
    }

    void works() {
        // 205 works at scale 100.
        const int n = count(2, 5) + 5;
        m_worksOf.assign(kEntityCount, {});
        // Work numbers run separately for 2009 and 2010, each from 100.
        int numero2009 = 100, numero2010 = 100;
        for (int i = 0; i < n; ++i) {
            const int e = entityIndexByWeight();
            const bool old = m_rng.chance(0.3);
            const int ano = old ? 2009 : 2010;
            const int numero = old ? numero2009++ : numero2010++;
            // Works from 2009 are dated March to November of that year. New works are dated in the
            // quarter.
            const QDate data = old ? weekday(m_rng, m_rng.range(3, 11), 2009) : weekday(m_rng, m_rng.range(1, 3));
            QDate inicio = data.addDays(m_rng.range(5, 40));
            QDate conclusao, recebimento;
            QString situacao = QStringLiteral("1");
            // The chance is drawn only for 2009 works, because of short-circuiting. The state code
            // is '3' for a 2009 work concluded in the quarter, with its receipt 3 to 15 days
            // later. It is '0' when the start falls after March, '2' for 5% of the rest, and '1'
            // otherwise.
            if (old && m_rng.chance(0.35)) {
                conclusao = weekday(m_rng, m_rng.range(1, 3));
                recebimento = conclusao.addDays(m_rng.range(3, 15));
                situacao = QStringLiteral("3");
            } else if (inicio > QDate(2010, 3, 31)) {
                situacao = QStringLiteral("0");
            } else if (m_rng.chance(0.05)) {
                situacao = QStringLiteral("2");
            }
            const int seq = kFirstKey + i;
            const QString incorporavel(m_rng.chance(0.9) ? u'S' : u'N');
            QString local = m_rng.pick(kStreets).toString();
            local += QStringLiteral(" - BAIRRO ") + m_rng.pick(kAreas).toString();
            const QString descricao = QStringLiteral("CONSTRUÇÃO/REFORMA: ") + prose(m_rng, m_rng.range(40, 400));
            const QString tipo = zeros(m_rng.range(1, 6), 2);
            const QString categoria = QString::number(m_rng.range(1, 3));
            const QString fonte = QString::number(m_rng.range(1, 4));
            const int estimativa = m_rng.range(20000, 2500000);
            m_L.insert(m_tObra, seq, numero, ano, code(e), data, incorporavel, local, descricao, tipo, categoria, fonte,
                       estimativa, inicio, conclusao, recebimento, situacao);
            // Keeps the work's key, so that commitments of element 51 can refer to it in CODOBRA.
            m_worksOf[e].push_back(seq);
        }
    }

    // Procurements of the quarter in the suite's tables and in the module's
    // register, and the contracts signed from them.
    void procurements() {
        // The modality weights sum to 100.
        int modalityWeight = 0;
        for (int w : kModalityWeights)
            modalityWeight += w;
        // Procurement numbers keep the five digits the court's field has room
        // for, above those of the hand-written demo.
        int number = 50001, contractKey = kFirstKey;
        for (int month = 1; month <= 3; ++month) {
            // 120, 150 and 300 procurements in January, February and March at scale 100, and at
            // least 2.
            const int n = count(3 * monthWeight(month), 2);
            for (int i = 0; i < n; ++i) {
                Procurement p;
                // The five-digit running number with "/10". It continues across months.
                p.numlic = QString::number(number++) + QStringLiteral("/10");
                int w = m_rng.range(0, modalityWeight - 1), mod = 0;
                while (w >= kModalityWeights[mod])
                    w -= kModalityWeights[mod++];
                p.modality = mod;
                const QDate opened = weekday(m_rng, month);
                p.homologated = opened.addDays(m_rng.range(8, 25));
                // Dispensa and inexigibilidade, indexes 5 and 6, have one bidder; the others have
                // 2 to 6.
                const int bidders = mod == 5 || mod == 6 ? 1 : m_rng.range(2, 6);
                QSet<int> seen;
                // Draws until there are enough distinct suppliers with a document. isEmpty rejects
                // both a null and an empty insmf.
                while (int(p.bidders.size()) < bidders) {
                    const int s = supplierIndex();
                    if (!m_suppliers[std::size_t(s)].insmf.isEmpty() && !seen.contains(s)) {
                        seen.insert(s);
                        p.bidders.append(s);
                    }
                }
                p.winner = p.bidders.front();
                const qint64 value = m_rng.cents(8000, 3000000);
                const QString discr = prose(m_rng, m_rng.range(40, 300));
                const QString licit = QString::fromUtf16(kModalities[mod].first);
                m_L.insert(m_tCadlic, p.numlic, licit, opened, p.homologated, money(value), discr);
                // The court module's register is filed under an entity of its own, drawn
                // independently of the suite's row.
                const int entity = entityIndexByWeight();
                // Reuses the same running number, with the full year, as NUMERO.
                const QString numero = QString::number(number - 1) + QStringLiteral("/2010");
                const QString modalidade = QString::fromUtf16(kModalities[mod].second);
                m_L.insert(m_tTceLicit, code(entity), numero, modalidade,
                           licit.contains(u"Obra") ? QStringLiteral("1 - Obras e Serviços  de Engen")
                                                   : QStringLiteral("2 - Compras e Serviços"),
                           p.homologated, money(value), bidders, discr.left(250));
                // Every bidder quotes the same number of items.
                const int items = m_rng.range(1, 4);
                for (int b = 0; b < bidders; ++b) {
                    const Supplier& s = m_suppliers[std::size_t(p.bidders[b])];
                    m_L.insert(m_tProlic, p.numlic, s.codif);
                    for (int item = 1; item <= items; ++item) {
                        const qint64 unit = m_rng.cents(1, 5000);
                        const QString what = m_rng.pick(kPurchases).toString() + QStringLiteral(" - ITEM ") +
                                             QString::number(item);
                        const qint64 quant = m_rng.range(1, 5000);
                        // The quantity is a whole number written with three decimal places.
                        m_L.insert(m_tCadpro, p.numlic, s.codif, item, what, Decimal{quant * 1000, 3}, money(unit));
                    }
                    m_L.insert(m_tTcePart, code(entity), numero, modalidade, s.insmf, s.nome);
                    // The winner's proposal equals the procurement value with state '1'. The
                    // others bid 100.00 to 50 000.00 more with state '2'.
                    m_L.insert(m_tTceProp, code(entity), numero, modalidade, s.insmf,
                               money(b == 0 ? value : value + m_rng.cents(100, 50000)),
                               QString(b == 0 ? u'1' : u'2'));
                }
                m_procurements.push_back(p);
            }

            // Contracts of the month, most from a procurement homologated
            // before, and amendments to earlier contracts.
            const int contracts = count(2 * monthWeight(month), 1);
            for (int i = 0; i < contracts; ++i) {
                Contract c;
                c.codigo = QString::number(contractKey++);
                c.signedOn = weekday(m_rng, month);
                c.procurement = -1;
                // 70% of contracts look for a procurement homologated by their signing date, with
                // up to ten tries. Without one, the supplier is drawn freely.
                if (m_rng.chance(0.7)) {
                    for (int tries = 0; tries < 10 && c.procurement < 0; ++tries) {
                        const int p = m_rng.range(0, int(m_procurements.size()) - 1);
                        if (m_procurements[std::size_t(p)].homologated <= c.signedOn)
                            c.procurement = p;
                    }
                }
                c.supplier = c.procurement >= 0 ? m_procurements[std::size_t(c.procurement)].winner : supplierIndex();
                const QDate start = c.signedOn.addDays(m_rng.range(0, 3));
                const qint64 value = m_rng.cents(5000, 2000000);
                const QString objeto = prose(m_rng, m_rng.range(40, 400));
                // Every contract runs until the end of the year.
                m_L.insert(m_tContrato, c.codigo, m_suppliers[std::size_t(c.supplier)].codif, c.signedOn, start,
                           QDate(2010, 12, 31),
                           c.procurement >= 0 ? m_procurements[std::size_t(c.procurement)].numlic : QString(),
                           money(value), objeto);
                m_contracts.push_back(c);
            }
            // None in January. A draw dated on or before the contract's signing is skipped, so
            // fewer amendments than counted may be written.
            const int amendments = month == 1 ? 0 : count(0.5 * monthWeight(month), 1);
            for (int i = 0; i < amendments; ++i) {
                Contract& c = m_contracts[std::size_t(m_rng.range(0, int(m_contracts.size()) - 1))];
                const QDate on = weekday(m_rng, month);
                if (c.signedOn >= on)
                    continue;
                const QString descricao = QStringLiteral("TERMO ADITIVO DE PRAZO E VALOR - ") + prose(m_rng, 60);
                const qint64 value = m_rng.cents(1000, 200000);
                // The term number increments per contract: 1, 2, …
                m_L.insert(m_tAditivo, c.codigo, ++c.amendments, on, descricao, money(value));
            }
        }
    }

    // -------------------------------------------------------------- commitments

    struct Liquidation {
        // The number of a part from DESSUB. Whole liquidations and prior-year payments pass 0.
        int numsub; // 0 for the commitment as a whole
        QDate date;
        qint64 cents;
    };

    // Writes one commitment, with its journal entry, and returns its
    // liquidations (none for a prior-year payable not processed).
    void commitment(Commitment& c, const QString& tpem, QList<Liquidation>& liquidations, int contract) {
        // Prior-year payables hang on an extra-budget item, which has no entry in m_fichaIndex, so
        // they skip the lookup and use classification 6.
        const Ficha* f = c.prior ? nullptr : &m_fichas[std::size_t(m_fichaIndex.value(c.ficha))];
        const Classification* cls = f ? &kClassifications[f->cls] : &kClassifications[6];
        const QString elem = QString::fromUtf16(cls->elem);
        // Only these elements get a DESDOBRO from 01 to 15.
        const bool detailed = elem == u"30" || elem == u"36" || elem == u"39" || elem == u"52" || elem == u"92";
        QString licit, numlic;
        // A contract linked to a procurement gives its modality and number. Otherwise, 35% of
        // draws take a random procurement, but only one homologated by the commitment date. Half
        // of the remaining draws are marked dispensa, and 20% of those get a number from the year
        // before.
        if (contract >= 0 && m_contracts[std::size_t(contract)].procurement >= 0) {
            const Procurement& p = m_procurements[std::size_t(m_contracts[std::size_t(contract)].procurement)];
            licit = QString::fromUtf16(kModalities[p.modality].first);
            numlic = p.numlic;
        } else if (m_rng.chance(0.35) && !m_procurements.empty()) {
            const Procurement& p = m_procurements[std::size_t(m_rng.range(0, int(m_procurements.size()) - 1))];
            if (p.homologated <= c.date) {
                licit = QString::fromUtf16(kModalities[p.modality].first);
                numlic = p.numlic;
            }
        } else if (m_rng.chance(0.5)) {
            licit = QStringLiteral("DISPENSA DE LICITACAO");
            if (m_rng.chance(0.2))
                numlic = QString::number(m_rng.range(1, 300)) + QStringLiteral("/09");
        }
        // Only element 51 refers to a work, and only when the entity has works.
        int obra = 0;
        if (elem == u"51" && !m_worksOf[c.entity].empty())
            obra = m_rng.pick(m_worksOf[c.entity]);

        // Whole liquidation, liquidation in parts, or nothing yet.
        liquidations.clear();
        QDate dtliq;
        // One draw decides the liquidation. Below 0.6, the whole amount is liquidated 0 to 12 days
        // later. From 0.6 to 0.8, it is split into 2 or 3 parts; prior-year payables never are.
        // Above that, nothing is liquidated yet. A processed prior-year payable gets a liquidation
        // date but no liquidation to pay.
        const double r = m_rng.unit();
        const int subs = !c.prior && r >= 0.6 && r < 0.8 ? m_rng.range(2, 3) : 0;
        if (c.prior) {
            if (c.ficha == m_priorFicha[c.entity][0])
                dtliq = c.date.addDays(m_rng.range(1, 30));
        } else if (r < 0.6) {
            dtliq = c.date.addDays(m_rng.range(0, 12));
            // A whole liquidation that would fall after kCutoff is written with no DTLIQ and is
            // not returned, so it is never paid.
            if (dtliq > kCutoff)
                dtliq = QDate();
            else
                liquidations.append({0, dtliq, c.cents});
        }
        // Only prior-year payables carry the unit they were committed under.
        const QString codloAnt = c.prior ? m_units[std::size_t(m_rng.pick(m_unitsOf[c.entity]))].codlo : QString();
        // 3% of commitments have no description of the product.
        const QString produ = m_rng.chance(0.03) ? QString() : prose(m_rng, m_rng.range(30, 620));
        const QString desdobro = detailed ? zeros(m_rng.range(1, 15), 2) : QString();
        const QString docum = QStringLiteral("NF ") + QString::number(m_rng.range(1, 999999));
        m_L.insert(m_tDespes, c.pkemp, nullptr, c.ficha, m_suppliers[std::size_t(c.supplier)].codif, c.nempg, tpem,
                   c.date, money(c.cents), QString::fromUtf16(cls->cat), QString::fromUtf16(cls->grp),
                   QString::fromUtf16(cls->mod), elem, desdobro, licit, numlic, produ, dtliq,
                   obra ? QString::number(obra) : QString(), docum, kFundingGroup.toString(),
                   QString::fromUtf16(kFundingSources[c.funding].first), codloAnt,
                   contract >= 0 ? m_contracts[std::size_t(contract)].codigo : QString());
        // Each part takes 25% to 60% of what is left, and the last part takes 80% to 100% of it,
        // so the parts never exceed the commitment. 1 000.00 in three parts can go 400.00, 300.00
        // (50% of 600.00) and 270.00 (90% of 300.00), leaving 30.00. Part dates advance 1 to 14
        // days each. Parts after kCutoff are written without a DTLIQ and are not returned.
        if (subs) {
            qint64 left = c.cents;
            QDate d = c.date;
            for (int s = 1; s <= subs; ++s) {
                const qint64 part = s == subs ? left * m_rng.range(80, 100) / 100 : left * m_rng.range(25, 60) / 100;
                left -= part;
                d = d.addDays(m_rng.range(1, 14));
                const QDate liq = d <= kCutoff ? d : QDate();
                m_L.insert(m_tDessub, c.pkemp, s, QStringLiteral("NF ") + QString::number(m_rng.range(1, 999999)),
                           c.date, liq, money(part));
                if (liq.isValid())
                    liquidations.append({s, liq, part});
            }
        }
        // Only current-year commitments are journalled. The commitment moves credit available to
        // committed. Each liquidation moves committed to liquidated and debits the expense against
        // the supplier payable.
        if (!c.prior) {
            const QString histor = QStringLiteral("EMPENHO Nº ") + QString::number(c.nempg);
            const QString expense = expenseBalco(*cls);
            entry(IeCommitment, c.entity, c.date, histor, {{kCreditAvailable, kCommitted, c.cents}});
            for (const Liquidation& l : liquidations)
                entry(IeLiquidation, c.entity, l.date, QStringLiteral("LIQUIDAÇÃO DO ") + histor,
                      {{kCommitted, kLiquidated, l.cents}, {expense, kSuppliersPayable, l.cents}});
        }
    }

    // Pays a liquidation, in one or two orders, withholding consignments or
    // taxes on some; every order gets its shares and its bank movement.
    void pay(const Commitment& c, const Liquidation& l) {
        // 30% of liquidations are paid in two orders: half of the amount first, then the rest. 1
        // 000.01 pays 500.00 and then 500.01. Each date moves 0 to 10 days on and then past the
        // weekend. The first order that would land after kCutoff ends the loop, so the second is
        // dropped with it.
        const int installments = m_rng.chance(0.3) ? 2 : 1;
        qint64 left = l.cents;
        QDate d = l.date;
        for (int k = 1; k <= installments; ++k) {
            d = d.addDays(m_rng.range(0, 10));
            while (d.dayOfWeek() > 5)
                d = d.addDays(1);
            if (d > kCutoff)
                return;
            const qint64 gross = k == installments ? left : left / 2;
            left -= gross;
            payOrder(c, l.numsub, d, gross);
        }
    }

    // Writes one payment order with its shares, its withholdings, its bank movement and its
    // journal entry. Now and then it also writes a reversal.
    void payOrder(const Commitment& c, int numsub, QDate d, qint64 gross) {
        const BankAccount& bank = bankOf(c.entity, true, d);
        // Payment orders of all kinds share this counter, so their numbers are unique across the
        // run.
        const int ordpg = m_ordpg++;
        const QString cheque = zeros(m_rng.range(1, 999999), 6);
        const QString histor = QStringLiteral("PAGAMENTO DO EMPENHO Nº ") + QString::number(c.nempg);
        // FICHA is NULL for payments of commitments. The link to the commitment lives in the
        // shares.
        m_L.insert(m_tOrdpag, ordpg, code(c.entity), d, QStringLiteral("S"), nullptr, bank.conta, cheque,
                   money(gross), histor);
        // Withholdings: consignments of the entity, or income and service
        // tax for the prefeitura.
        struct Withheld {
            int ficha;
            QString balco;
            qint64 cents;
        };
        QList<Withheld> withheld;
        qint64 net = gross;
        // Withholdings apply only to gross amounts above 100.00, and then to 70% of them: one or
        // two per order, each 1% to 11% of the gross.
        if (gross > 10000 && m_rng.chance(0.7)) {
            const int n = m_rng.chance(0.6) ? 2 : 1;
            for (int i = 0; i < n; ++i) {
                const qint64 w = gross * m_rng.range(1, 11) / 100;
                // Items 0 to 9 are the entity's consignments, credited to their liability account.
                // Item 10 is income tax and item 11 is service tax, both credited to revenue
                // realised. m_irrf and m_iss are prefeitura revenue lines whatever the paying
                // entity.
                const int item = m_rng.range(0, kConsignmentCount + 1);
                if (item >= kConsignmentCount)
                    withheld.append({item == kConsignmentCount ? m_irrf : m_iss, kRevenueRealised, w});
                else
                    withheld.append({m_withheldRevenue[c.entity][item], QString::fromUtf16(kConsignments[item].balco),
                                     w});
                net -= w;
            }
        }
        // The first share carries the net amount. Each withholding adds a share with DESCO set and
        // the cheque "DESCONTO", plus a RECEIT row on its revenue item, so the shares add up to
        // the gross.
        int item = 1;
        const QString anula = QStringLiteral("N");
        m_L.insert(m_tRateio, m_rateioId++, ordpg, item++, c.pkemp, c.nempg, numsub, money(0), anula, bank.conta,
                   cheque, money(net), d, code(c.entity));
        for (const Withheld& w : withheld) {
            m_L.insert(m_tRateio, m_rateioId++, ordpg, item++, c.pkemp, c.nempg, numsub, money(w.cents), anula,
                       bank.conta, QStringLiteral("DESCONTO"), money(w.cents), d, code(c.entity));
            m_L.insert(m_tReceit, w.ficha, d, money(w.cents), c.pkemp, numsub, QString(),
                       QStringLiteral("RETENÇÃO SOBRE O EMPENHO Nº ") + QString::number(c.nempg));
        }
        // The bank pays out only the net amount.
        bankMove(bank, d, 0, net, cheque, histor, ordpg);
        // Prior-year payments debit the processed prior-year liability instead of suppliers
        // payable.
        const QString payable = c.prior ? kPriorProcessed : kSuppliersPayable;
        // The payable is debited with net plus withholdings, which equals gross. With a gross of 1
        // 000.00 and withholdings of 50.00 and 30.00, the net is 920.00, and the debits are 920.00
        // + 50.00 + 30.00. With one withholding, the third pair has 0 cents and entry() skips it.
        if (withheld.isEmpty())
            entry(c.prior ? IePriorPayment : IePayment, c.entity, d, histor,
                  {{payable, bank.balco, net}, {kLiquidated, kPaid, gross}});
        else
            entry(c.prior ? IePriorPayment : IePayment, c.entity, d, histor,
                  {{payable, bank.balco, net},
                   {payable, withheld[0].balco, withheld[0].cents},
                   {payable, withheld.size() > 1 ? withheld[1].balco : bank.balco,
                    withheld.size() > 1 ? withheld[1].cents : 0},
                   {kLiquidated, kPaid, gross}});

        // Now and then a payment is reversed a few days later.
        if (m_rng.chance(0.01)) {
            const QDate back = d.addDays(m_rng.range(1, 5));
            if (back > kCutoff)
                return;
            const int rev = m_ordpg++;
            m_L.insert(m_tOrdpag, rev, code(c.entity), back, QStringLiteral("S"), nullptr, bank.conta, cheque,
                       money(-net), QStringLiteral("ESTORNO DO ") + histor);
            m_L.insert(m_tRateio, m_rateioId++, rev, 1, c.pkemp, c.nempg, numsub, money(0), QStringLiteral("S"),
                       bank.conta, cheque, money(-net), back, code(c.entity));
            bankMove(bank, back, net, 0, cheque, QStringLiteral("ESTORNO DO ") + histor, rev);
            entry(c.prior ? IePriorPayment : IePayment, c.entity, back, QStringLiteral("ESTORNO DO ") + histor,
                  {{bank.balco, payable, net}});
        }
    }

    // Payables of 2009 carried into the exercise.
    void priorPayables() {
        // 1 500 prior-year payables at scale 100, and at least 10.
        const int n = count(15, 10);
        // Numbered per entity from 5001, apart from the current-year series in m_nempg.
        QList<int> nempg(kEntityCount, 0);
        for (int i = 0; i < n; ++i) {
            Commitment c;
            c.entity = entityIndexByWeight();
            c.pkemp = m_pkemp++;
            c.nempg = 5000 + ++nempg[c.entity];
            // 70% are processed (item [0]) and the rest unprocessed.
            c.ficha = m_priorFicha[c.entity][m_rng.chance(0.7) ? 0 : 1];
            c.supplier = supplierIndex();
            c.funding = int(m_rng.next() % std::size(kFundingSources));
            // Dated June to December of the year before.
            c.date = weekday(m_rng, m_rng.range(6, 12), 2009);
            c.cents = m_rng.cents(200, 300000);
            c.prior = true;
            QList<Liquidation> none;
            // The payable's DESPES row is written with no journal entry and no liquidations.
            // Payments come later through payOrder in execution().
            commitment(c, QStringLiteral("OR"), none, -1);
            m_prior.push_back(c);
        }
    }

    // -------------------------------------------------------------- one month

    void execution(int month) {
        const double w = monthWeight(month);
        // At least 20 commitments per month, and 10 000 in March at scale 100.
        const int n = count(100 * w, 20);

        // Commitments of the month, numbered per entity in date order.
        std::vector<Commitment> batch(static_cast<std::size_t>(n));
        for (Commitment& c : batch) {
            c.entity = entityIndexByWeight();
            c.date = weekday(m_rng, month);
            c.prior = false;
        }
        // The entity and the date are drawn before the sort and everything else after it, in
        // sorted order. A stable sort keeps the draw order among equal dates, so per-entity
        // numbers rise with the date.
        std::stable_sort(batch.begin(), batch.end(),
                         [](const Commitment& a, const Commitment& b) { return a.date < b.date; });
        QList<Liquidation> liquidations;
        for (Commitment& c : batch) {
            c.pkemp = m_pkemp++;
            // Per-entity numbers continue across months, and cancellations draw from the same
            // series.
            c.nempg = ++m_nempg[c.entity];
            // The commitment takes its budget line's key and funding source.
            const int f = fichaOf(c.entity, c.date);
            c.ficha = m_fichas[std::size_t(f)].ficha;
            c.funding = m_fichas[std::size_t(f)].funding;
            c.supplier = supplierIndex();
            int contract = -1;
            // 15% of commitments draw a contract. If it was signed by the commitment date, the
            // contract's supplier replaces the one just drawn.
            if (m_rng.chance(0.15) && !m_contracts.empty()) {
                const int k = m_rng.range(0, int(m_contracts.size()) - 1);
                if (m_contracts[std::size_t(k)].signedOn <= c.date) {
                    contract = k;
                    c.supplier = m_contracts[std::size_t(k)].supplier;
                }
            }
            // Payroll lines (group "1") get 2 000.00 to 900 000.00. Others get 50.00 to 250
            // 000.00.
            const bool payroll = kClassifications[m_fichas[std::size_t(f)].cls].grp[0] == u'1';
            c.cents = payroll ? m_rng.cents(2000, 900000) : m_rng.cents(50, 250000);
            const double t = m_rng.unit();
            // The commitment types split 55%, 25%, 17% and 3%.
            const QString tpem = t < 0.55   ? QStringLiteral("OR")
                                 : t < 0.8  ? QStringLiteral("ES")
                                 : t < 0.97 ? QStringLiteral("GL")
                                            : QStringLiteral("AD");
            commitment(c, tpem, liquidations, contract);
            // 12% of liquidations stay unpaid.
            for (const Liquidation& l : liquidations)
                if (m_rng.chance(0.88))
                    pay(c, l);
            // A few commitments are partly or wholly cancelled later on.
            if (m_rng.chance(0.03))
                reverse(c);
        }

        // Payables of 2009: payments, withholdings and cancellations.
        for (int i = 0, k = count(5 * w, 2); i < k; ++i) {
            const Commitment& c = m_prior[std::size_t(m_rng.range(0, int(m_prior.size()) - 1))];
            const QDate d = weekday(m_rng, month);
            payOrder(c, 0, d, c.cents * m_rng.range(10, 60) / 100);
        }
        // Each cancellation is a negative DESPES row that points to the payable through PKEMPA and
        // has no classification. Its journal entry returns the amount from the processed or
        // unprocessed liability to credit available.
        for (int i = 0, k = count(0.5 * w, 1); i < k; ++i) {
            const Commitment& p = m_prior[std::size_t(m_rng.range(0, int(m_prior.size()) - 1))];
            const QDate d = weekday(m_rng, month);
            const qint64 cents = p.cents * m_rng.range(5, 100) / 100;
            const int nempg = ++m_nempg[p.entity];
            const QString produ = QStringLiteral("CANCELAMENTO DE RESTOS A PAGAR - ") + prose(m_rng, 40);
            const QString codloAnt = m_units[std::size_t(m_rng.pick(m_unitsOf[p.entity]))].codlo;
            m_L.insert(m_tDespes, m_pkemp++, p.pkemp, p.ficha, m_suppliers[std::size_t(p.supplier)].codif, nempg,
                       QStringLiteral("OR"), d, money(-cents), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                       nullptr, produ, QDate(), nullptr, nullptr, kFundingGroup.toString(),
                       QString::fromUtf16(kFundingSources[p.funding].first), codloAnt, nullptr);
            entry(IePriorCancel, p.entity, d, QStringLiteral("CANCELAMENTO DE RESTOS"),
                  {{p.ficha == m_priorFicha[p.entity][0] ? kPriorProcessed : kPriorUnprocessed, kCreditAvailable,
                    cents}});
        }

        // These steps follow the commitments, so otherEntries sees every line of the month before
        // it tops up.
        revenue(month, w);
        extraPayments(month, w);
        decrees(month, w);
        otherEntries(month, w);
    }

    // The cancellation falls 1 to 15 days after the commitment and is dropped after kCutoff. It
    // covers the whole amount half the time, and 10% to 90% of it otherwise.
    void reverse(const Commitment& c) {
        const QDate d = c.date.addDays(m_rng.range(1, 15));
        if (d > kCutoff)
            return;
        const qint64 cents = m_rng.chance(0.5) ? c.cents : c.cents * m_rng.range(10, 90) / 100;
        // A cancellation takes its own number from the entity's series and refers to the original
        // through PKEMPA.
        const int nempg = ++m_nempg[c.entity];
        const Ficha& f = m_fichas[std::size_t(m_fichaIndex.value(c.ficha))];
        const Classification& cls = kClassifications[f.cls];
        const QString produ =
            m_rng.chance(0.1) ? QString() : QStringLiteral("ANULAÇÃO DO EMPENHO Nº ") + QString::number(c.nempg);
        // 30% of cancellations carry a DTLIQ on their own date.
        const QDate dtliq = m_rng.chance(0.3) ? d : QDate();
        m_L.insert(m_tDespes, m_pkemp++, c.pkemp, c.ficha, m_suppliers[std::size_t(c.supplier)].codif, nempg,
                   QStringLiteral("OR"), d, money(-cents), QString::fromUtf16(cls.cat), QString::fromUtf16(cls.grp),
                   QString::fromUtf16(cls.mod), QString::fromUtf16(cls.elem), nullptr, nullptr, nullptr, produ, dtliq,
                   nullptr, nullptr, kFundingGroup.toString(),
                   QString::fromUtf16(kFundingSources[c.funding].first), nullptr, nullptr);
        // Journalled with the commitment kind, in the opposite direction: committed back to credit
        // available.
        entry(IeCommitment, c.entity, d, QStringLiteral("ANULAÇÃO DO EMPENHO Nº ") + QString::number(c.nempg),
              {{kCommitted, kCreditAvailable, cents}});
    }

    // Budget revenue collected into the entities' bank accounts, extra-budget
    // deposits, and the chamber's monthly transfer.
    void revenue(int month, double w) {
        // 2 400, 3 000 and 6 000 collections per month at scale 100.
        for (int i = 0, n = count(60 * w, 10); i < n; ++i) {
            const int e = entityIndexByWeight();
            // An entity without revenue lines collects on the prefeitura's lines, and owner
            // switches with it, so the bank account and the journal entry are also the
            // prefeitura's. m_revenueOf[0] is never empty, since the first rows of
            // revenueAccounts() go to entity 0.
            const int ficha = m_rng.pick(m_revenueOf[e].empty() ? m_revenueOf[0] : m_revenueOf[e]);
            const int owner = m_revenueOf[e].empty() ? 0 : e;
            const QDate d = weekday(m_rng, month);
            const BankAccount& bank = bankOf(owner, true, d);
            qint64 cents = m_rng.cents(100, 2000000);
            // 3% are deductions of a fifth of the drawn amount, with a negative sign: a draw of 1
            // 000.00 writes -200.00. The bank then pays out, and the journal runs the other way.
            const bool deduction = m_rng.chance(0.03);
            if (deduction)
                cents = -cents / 5; // FUNDEB deduction, refund
            m_L.insert(m_tReceit, ficha, d, money(cents), QString(), QString(), bank.conta,
                       deduction ? QStringLiteral("DEDUÇÃO DA RECEITA") : QStringLiteral("ARRECADAÇÃO DO DIA"));
            if (cents > 0)
                bankMove(bank, d, cents, 0, QString(), QStringLiteral("ARRECADAÇÃO"), 0);
            else
                bankMove(bank, d, 0, -cents, QString(), QStringLiteral("DEDUÇÃO"), 0);
            const qint64 a = std::abs(cents);
            if (cents > 0)
                entry(IeRevenue, owner, d, QStringLiteral("RECEITA ARRECADADA"),
                      {{bank.balco, revenueBalcoOf(ficha), a}, {kRevenueForecast, kRevenueRealised, a}});
            else
                entry(IeRevenue, owner, d, QStringLiteral("DEDUÇÃO DA RECEITA"),
                      {{revenueBalcoOf(ficha), bank.balco, a}, {kRevenueRealised, kRevenueForecast, a}});
        }
        // Third-party deposits, at least 2 per month.
        for (int i = 0, n = count(3 * w, 2); i < n; ++i) {
            const int e = entityIndexByWeight();
            // Picks item 9 or 8, the last two consignments.
            const int item = kConsignmentCount - 1 - int(m_rng.next() % 2); // deposits and guarantees
            const QDate d = weekday(m_rng, month);
            const BankAccount& bank = bankOf(e, false, d);
            const qint64 cents = m_rng.cents(500, 80000);
            m_L.insert(m_tReceit, m_withheldRevenue[e][item], d, money(cents), QString(), QString(), bank.conta,
                       QStringLiteral("DEPÓSITO DE TERCEIROS"));
            bankMove(bank, d, cents, 0, QString(), QStringLiteral("DEPÓSITO"), 0);
            entry(IeExtraRevenue, e, d, QStringLiteral("RECEITA EXTRAORÇAMENTÁRIA"),
                  {{bank.balco, QString::fromUtf16(kConsignments[item].balco), cents}});
        }
        // The duodécimo: paid by the prefeitura, received by the chamber.
        const QDate d(2010, month, 20);
        // Scale × 40 000.00 per month: 4 000 000.00 at scale 100.
        const qint64 cents = qint64(m_scale) * 4000000;
        // Index 0 is the prefeitura and index 1 the chamber, by their positions in kEntities.
        const BankAccount& from = bankOf(0, false, d);
        const BankAccount& to = bankOf(1, false, d);
        const int ordpg = m_ordpg++;
        // The order charges the extra-budget transfer item and has COMP 'N'. The literal 1 is the
        // prefeitura's EMPRESA code.
        m_L.insert(m_tOrdpag, ordpg, 1, d, QStringLiteral("N"), m_transferGranted, from.conta,
                   QStringLiteral("TRANSF"), money(cents), QStringLiteral("DUODÉCIMO DA CÂMARA MUNICIPAL"));
        bankMove(from, d, 0, cents, QStringLiteral("TRANSF"), QStringLiteral("DUODÉCIMO"), ordpg);
        m_L.insert(m_tReceit, m_transferReceived, d, money(cents), QString(), QString(), to.conta,
                   QStringLiteral("DUODÉCIMO RECEBIDO"));
        bankMove(to, d, cents, 0, QStringLiteral("TRANSF"), QStringLiteral("DUODÉCIMO"), 0);
        // Two separate entries, one per entity, each with its own bank account.
        entry(IeTransfer, 0, d, QStringLiteral("DUODÉCIMO CONCEDIDO"), {{kTransferGranted, from.balco, cents}});
        entry(IeTransfer, 1, d, QStringLiteral("DUODÉCIMO RECEBIDO"), {{to.balco, kTransferReceived, cents}});
    }

    // Recovers the revenue code from the key. key - kFirstKey is the row i of revenueAccounts(),
    // and i % 24 is the code it used. Key 100026 gives i = 25 and code 1, which is 11120431, so
    // the account is 111201. This holds only for the budget revenue keys, not for the consignment
    // items after them.
    QString revenueBalcoOf(int ficha) const {
        const int i = ficha - kFirstKey;
        const int c = i % int(std::size(kRevenueCodes));
        return revenueBalco(QString::fromUtf16(kRevenueCodes[c].first));
    }

    // The consignments withheld are paid over to their creditors.
    void extraPayments(int month, double w) {
        // 480, 600 and 1 200 remittances per month at scale 100. The first eight go one to each
        // entity.
        for (int i = 0, n = count(12 * w, kEntityCount); i < n; ++i) {
            const int e = i < kEntityCount ? i : entityIndexByWeight();
            const int item = m_rng.range(0, kConsignmentCount - 1);
            const QDate d = weekday(m_rng, month);
            const BankAccount& bank = bankOf(e, false, d);
            const qint64 cents = m_rng.cents(200, 300000);
            const int ordpg = m_ordpg++;
            const QString cheque = zeros(m_rng.range(1, 999999), 6);
            const QString histor = QStringLiteral("RECOLHIMENTO - ") + QString::fromUtf16(kConsignments[item].name);
            // The order charges the entity's consignment expense item for the chosen position. The
            // journal entry debits the liability and credits the bank.
            m_L.insert(m_tOrdpag, ordpg, code(e), d, QStringLiteral("N"), m_consignmentExpense[e][item], bank.conta,
                       cheque, money(cents), histor);
            bankMove(bank, d, 0, cents, cheque, histor, ordpg);
            entry(IeExtraPayment, e, d, histor, {{QString::fromUtf16(kConsignments[item].balco), bank.balco, cents}});
        }
    }

    // Decrees of the month and the budget changes they make.
    void decrees(int month, double w) {
        // At least two decrees per month. Decree numbers run from kFirstKey across the quarter.
        for (int i = 0, n = count(0.2 * w, 2); i < n; ++i) {
            const QString decreto = QString::number(m_decreto++);
            const QDate d = weekday(m_rng, month);
            // 3% of decrees have no law number.
            m_L.insert(m_tDecreto, decreto, m_rng.chance(0.03) ? QString() : QString::number(m_rng.range(400, 999)),
                       d, QStringLiteral("ABRE CRÉDITO ADICIONAL E DÁ OUTRAS PROVIDÊNCIAS"));
            // Each decree makes 2 to 8 changes on random budget lines. IE 1 to 5 is written as
            // text, and half of the IE 2 changes are negative.
            for (int k = 0, changes = m_rng.range(2, 8); k < changes; ++k) {
                const int ie = m_rng.range(1, 5);
                qint64 cents = m_rng.cents(1000, 500000);
                if (ie == 2 && m_rng.chance(0.5))
                    cents = -cents;
                m_L.insert(m_tDesald, m_fichas[std::size_t(m_rng.range(0, int(m_fichas.size()) - 1))].ficha, decreto,
                           QString::number(ie), money(cents), d);
            }
        }
    }

    // Entries that move no money in the month (payroll provisions,
    // depreciation, adjustments) fill the journal up to its usual size.
    void otherEntries(int month, double w) {
        // The target is 2 000 × monthWeight × scale lines, which is 200 000 for March at scale
        // 100. A month already at or above its target gets no filler.
        const qint64 target = qint64(std::llround(2000.0 * w * m_scale));
        while (m_lines[month] < target) {
            const int e = entityIndexByWeight();
            const QDate d = weekday(m_rng, month);
            const Classification& c = m_rng.pick(kClassifications);
            const qint64 cents = m_rng.cents(50, 100000);
            // Entries of 1, 2 or 3 pairs add 2, 4 or 6 lines. Every amount is at least 50.00, and
            // the smaller pairs add 1 cent, so no pair is zero and each pass adds lines.
            const int pairs = m_rng.range(1, 3);
            const QString expense = expenseBalco(c);
            const QString other = expenseBalco(m_rng.pick(kClassifications));
            const int ie = m_rng.pick(kOtherIe);
            if (pairs == 1)
                entry(ie, e, d, QStringLiteral("LANÇAMENTO DE AJUSTE"), {{expense, kSuppliersPayable, cents}});
            else if (pairs == 2)
                entry(ie, e, d, QStringLiteral("APROPRIAÇÃO DA FOLHA"),
                      {{expense, kSuppliersPayable, cents}, {other, kSuppliersPayable, cents / 3 + 1}});
            else
                entry(ie, e, d, QStringLiteral("PROVISÃO"),
                      {{expense, kSuppliersPayable, cents},
                       {kCreditAvailable, kCommitted, cents / 2 + 1},
                       {other, QString::fromUtf16(m_rng.pick(kConsignments).balco), cents / 4 + 1}});
        }
    }

    // Bank items of early April already on the March statements: fees and
    // interest the bank booked before the municipality did.
    void april() {
        // Every fifth account from index 0 gets one item; cash accounts are skipped.
        for (std::size_t i = 0; i < m_banks.size(); i += 5) {
            const BankAccount& b = m_banks[i];
            if (b.cash)
                continue;
            // Booked on April 1 to 6 but cleared on March 29 to 31, so the item is on the bank
            // statement before the municipality books it. There is no journal entry.
            const QDate booked(2010, 4, m_rng.range(1, 6));
            const QDate cleared(2010, 3, m_rng.range(29, 31));
            // Half are interest, a credit; half are bank fees, a debit.
            const bool interest = m_rng.chance(0.5);
            const qint64 cents = m_rng.cents(5, 3000);
            m_L.insert(m_tOrdcai, b.conta, booked, money(interest ? cents : 0), money(interest ? 0 : cents),
                       QString(), interest ? QStringLiteral("RENDIMENTO DE APLICAÇÃO") : QStringLiteral("TARIFA BANCÁRIA"),
                       cleared, QString());
        }
    }

    // -------------------------------------------------------------- state

    Loader m_L;
    // Multiplies every volume through count(), and also sets the transfer amount and the journal
    // target.
    int m_scale;
    Rng m_rng;
    qint64 m_lines[13] = {}; // journal lines per month

    // Table indexes returned by Loader::table in prepareTables(), one per statement.
    int m_tEmpresa = 0, m_tUnidade = 0, m_tPrograma = 0, m_tPpaPrograma = 0, m_tProjativ = 0, m_tConpla = 0,
        m_tConplaQora = 0, m_tConplaFuncao = 0, m_tFornecedor = 0, m_tVincodigo = 0, m_tDesdis = 0, m_tDesorc = 0,
        m_tRectab = 0, m_tRecdis = 0, m_tDescon = 0, m_tObra = 0, m_tCadlic = 0, m_tProlic = 0, m_tCadpro = 0,
        m_tTceLicit = 0, m_tTcePart = 0, m_tTceProp = 0, m_tContrato = 0, m_tAditivo = 0, m_tDecreto = 0,
        m_tDesald = 0, m_tDespes = 0, m_tDessub = 0, m_tOrdpag = 0, m_tRateio = 0, m_tReceit = 0, m_tOrdcai = 0,
        m_tCondia = 0;

    std::vector<Unit> m_units;
    // Per entity, indexes into m_units.
    std::vector<std::vector<int>> m_unitsOf;
    QStringList m_programmes, m_actions;
    std::vector<Supplier> m_suppliers;
    std::vector<Ficha> m_fichas;
    // Maps a DESDIS key to its position in m_fichas.
    QHash<int, int> m_fichaIndex;
    // Per entity, indexes into m_fichas.
    std::vector<std::vector<int>> m_fichasOf;
    // Per entity: DESDIS keys of the consignment items in kConsignments order, and the processed
    // and unprocessed prior-year items.
    std::vector<std::vector<int>> m_consignmentExpense, m_priorFicha;
    // Per entity: RECDIS keys of the budget revenue lines, and those of the consignment revenue
    // items in kConsignments order.
    std::vector<std::vector<int>> m_revenueOf, m_withheldRevenue;
    int m_irrf = 0, m_iss = 0, m_transferGranted = 0, m_transferReceived = 0;
    // Bank accounts first, then one cash account per entity. bankOf hands out references into it.
    std::vector<BankAccount> m_banks;
    std::vector<std::vector<int>> m_banksOf;
    std::vector<int> m_cashOf;
    std::vector<std::vector<int>> m_worksOf;
    std::vector<Procurement> m_procurements;
    std::vector<Contract> m_contracts;
    std::vector<Commitment> m_prior;

    // Running keys for commitments, payment orders, payment shares and decrees, starting at
    // kFirstKey.
    int m_pkemp = kFirstKey, m_ordpg = kFirstKey, m_rateioId = kFirstKey, m_decreto = kFirstKey;
    // Per-entity commitment numbers, indexed by kEntities position.
    QList<int> m_nempg = QList<int>(kEntityCount, 0);
    // The last entry number per journal kind.
    QHash<int, int> m_imp;
};

} // namespace

// A scale below 2 writes nothing. Otherwise, one Generator runs every step in one pass and commits
// the last batch itself.
void addScaledData(fb::Connection& connection, int scale) {
    if (scale < 2)
        return;
    Generator(connection, scale).run();
}

} // namespace demo
