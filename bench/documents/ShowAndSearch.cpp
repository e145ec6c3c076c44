// The document window's opening, its show of a document, the look-ups on
// leaving the header's boxes, its searches and "Próximo", and the quotation
// import, each beside the same reads through SQLite's C API.
#include "DocumentBench.h"

#include "common/WindowRefs.h"
#include "platform/controls/FlexGrid.h"
#include "platform/controls/ListBox.h"
#include "support/Form14Access.h"
#include "support/LargeDatabase.h"

#include <QApplication>

#include <algorithm>
#include <stdexcept>

namespace vorna::document_bench {

// A box left as a user leaves it: the window cleared, before() run, the box
// entered and text(i) typed, outside the time measured; the box left as Tab
// leaves it (its LostFocus), inside it. A first entry outside the measure
// records the step's plans. Gives how many times the box was left.
long leaveLoop(benchmark::State& state, const char* step, const char* name, const std::function<QString(long)>& text,
               const std::function<void()>& before = {})
{
    if (!activeOrSkipped(state))
        return 0;
    QLineEdit* entered = box(name);
    QWidget* next = widget("Text6");
    long left = 0;
    const auto enter = [&](long i) {
        click("Command3D1");
        if (before)
            before();
        entered->setFocus(Qt::TabFocusReason);
        entered->setText(text(i));
        ++left;
    };
    recordPlans(step, [&] {
        enter(0);
        next->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    });
    long i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        enter(i++);
        state.ResumeTiming();
        next->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }
    return left;
}

// The reads of a show by hand: the document, its producer, group and client,
// its last claim and its instalments (for the commission received).
struct ShowByHand {
    sqlite3_stmt* document = preparePlanned("show", "SELECT * FROM DOCUMENTOS WHERE PROPOSTA = ?1");
    sqlite3_stmt* producer = prepare("SELECT * FROM PRODUTOR WHERE CODIGO = ?1 ORDER BY rowid LIMIT 1");
    sqlite3_stmt* producerOfBranch = prepare("SELECT NOME FROM PRODUTOR WHERE CODIGO = ?1 AND FILIAL = 1");
    sqlite3_stmt* group = prepare("SELECT NOME FROM GRUPO WHERE CODIGO = ?1");
    sqlite3_stmt* client = prepare("SELECT * FROM CLIENTES WHERE CODIGO = ?1 AND FILIAL = 1");
    sqlite3_stmt* claim = preparePlanned(
        "show claim",
        "SELECT * FROM SINISTRO WHERE trim(APOLICE, ' ') = ?1 COLLATE VORNA_NOCASE_2 ORDER BY rowid DESC LIMIT 1");
    sqlite3_stmt* instalments =
        preparePlanned("show instalments", "SELECT * FROM PARCELAS WHERE PROPOSTA = ?1 ORDER BY rowid");

    ~ShowByHand()
    {
        for (sqlite3_stmt* q : {document, producer, producerOfBranch, group, client, claim, instalments})
            sqlite3_finalize(q);
    }
    // The document at q's current row, shown; q is reset by the caller.
    void showCurrent(sqlite3_stmt* q)
    {
        std::vector<QVariant> row = readRow(q);
        auto column = [&](const char* name) {
            const int c = columnOf(q, name);
            return c < 0 ? QVariant() : row[size_t(c)];
        };
        const qlonglong number = column("PROPOSTA").toLongLong();
        const QString policy = column("APOLICE").toString().trimmed();
        sqlite3_bind_int64(producer, 1, column("PROD1").toLongLong());
        readOne(producer);
        for (const char* slot : {"PROD1", "PROD2", "PROD3", "PROD4", "PROD5"}) {
            const qlonglong code = column(slot).toLongLong();
            if (code == 0)
                continue;
            sqlite3_bind_int64(producerOfBranch, 1, code);
            readOne(producerOfBranch);
        }
        sqlite3_bind_int64(group, 1, column("CHAME").toLongLong());
        readOne(group);
        sqlite3_bind_int64(client, 1, column("CODCLIENTE").toLongLong());
        readOne(client);
        if (!policy.isEmpty()) {
            bindText(claim, 1, policy);
            readOne(claim);
        }
        sqlite3_bind_int64(instalments, 1, number);
        readAll(instalments);
        benchmark::DoNotOptimize(row);
    }
    bool show(qlonglong number)
    {
        sqlite3_bind_int64(document, 1, number);
        const bool found = sqlite3_step(document) == SQLITE_ROW;
        if (found)
            showCurrent(document);
        sqlite3_reset(document);
        return found;
    }
};

// =====================================================================================
// Opening and showing
// =====================================================================================

// The opening: every table's recordset and the look-up lists.
void open_ours(benchmark::State& state) { bench::openingLoop(state, windows::Form14()); }

void open_raw(benchmark::State& state)
{
    const char* tables[] = {"AUTOMOVEL", "MULTIRISCO", "DOCUMENTOS", "DOCUMORTOS", "CLIENTES", "NAOCLIENTES",
                            "OUTROS",    "GRUPO",      "SINISTRO",   "RAMOS",      "LOGUI",    "TMP",
                            "CIAS",      "ATENDE",     "PRODUTOR",   "PARCELAS"};
    for (auto _ : state) {
        std::vector<sqlite3_stmt*> opened;
        for (const char* table : tables)
            opened.push_back(
                prepare((std::string("SELECT rowid, * FROM ") + table + " ORDER BY rowid LIMIT 1").c_str()));
        for (sqlite3_stmt* q : opened)
            readOne(q);
        for (const char* list : {"SELECT NOME, CODIGO FROM GRUPO WHERE CODIGO > 0 ORDER BY rowid",
                                 "SELECT NOME, CODIGO FROM RAMOS WHERE CODIGO > 0 ORDER BY rowid",
                                 "SELECT NOME, CODIGO FROM CIAS WHERE CODIGO > 0 ORDER BY rowid",
                                 "SELECT NOME, CODIGO, POSICAO, FILIAL FROM PRODUTOR WHERE CODIGO > 0 ORDER BY rowid",
                                 "SELECT XCONTA, XCONPG FROM ATENDE WHERE XCONPG > 0 ORDER BY rowid"}) {
            sqlite3_stmt* q = prepare(list);
            readAll(q);
            sqlite3_finalize(q);
        }
        for (sqlite3_stmt* q : opened)
            sqlite3_finalize(q);
    }
}

// "Consultar" with a number: the document shown.
void show_ours(benchmark::State& state)
{
    window();
    QLineEdit* number = box("Text1");
    QLineEdit* client = box("Text9");
    recordPlans("show", [] { showNumber(fixture().sample(0).number); });
    long i = 0, shown = 0;
    for (auto _ : state) {
        clearWindow(state);
        state.PauseTiming();
        number->setText(QString::number(fixture().sample(i++).number));
        state.ResumeTiming();
        click("Command3D4");
        shown += client->text().trimmed().isEmpty() ? 0 : 1;
    }
    state.counters["shown"] = double(shown) / double(i);
}

void show_raw(benchmark::State& state)
{
    ShowByHand hand;
    long i = 0, shown = 0;
    for (auto _ : state)
        shown += hand.show(fixture().sample(i++).number) ? 1 : 0;
    state.counters["shown"] = double(shown) / double(i);
}

// =====================================================================================
// Header look-ups
// =====================================================================================

// Leaving the policy number of a new policy with a number another policy holds.
void duplicate_ours(benchmark::State& state)
{
    // The check runs on a policy number typed over a shown proposal that had none.
    const auto policyType = [] {
        setBox("Combo2", QStringLiteral("APOLICE"));
        static_cast<documents::Form14&>(window()).values().ShownPolicyNumber = Variant(QStringLiteral(" "));
    };
    const int before = fixture().dialogs.boxes;
    const long left = leaveLoop(
        state, "duplicate", "Text2", [](long i) { return fixture().policy(i).policy; }, policyType);
    // Each check found its policy: one box per check.
    if (left > 0)
        state.counters["found"] = double(fixture().dialogs.boxes - before) / double(left);
}

void duplicate_raw(benchmark::State& state)
{
    sqlite3_stmt* q =
        preparePlanned("duplicate",
                       "SELECT * FROM DOCUMENTOS WHERE trim(APOLICE, ' ') = ?1 COLLATE VORNA_NOCASE_2 AND TIPO = 'A'"
                       " ORDER BY rowid LIMIT 1");
    long i = 0, found = 0;
    for (auto _ : state) {
        bindText(q, 1, fixture().policy(i++).policy);
        found += readOne(q) ? 1 : 0;
    }
    sqlite3_finalize(q);
    state.counters["found"] = double(found) / double(i);
}

// Leaving the policy number of an endorsement: the policy's terms copied in.
void prefill_ours(benchmark::State& state)
{
    const auto endorsement = [] { setBox("Combo2", QStringLiteral("ENDOSSO")); };
    leaveLoop(
        state, "prefill", "Text2", [](long i) { return fixture().policy(i).policy; }, endorsement);
    state.counters["copied"] = box("Text9")->text().trimmed().isEmpty() ? 0 : 1;
}

void prefill_raw(benchmark::State& state)
{
    sqlite3_stmt* q = preparePlanned(
        "prefill",
        "SELECT * FROM DOCUMENTOS WHERE trim(APOLICE, ' ') = ?1 COLLATE VORNA_NOCASE_2 ORDER BY rowid LIMIT 1");
    sqlite3_stmt* owner = prepare("SELECT * FROM PRODUTOR WHERE CODIGO = ?1 ORDER BY rowid LIMIT 1");
    long i = 0, found = 0;
    for (auto _ : state) {
        bindText(q, 1, fixture().policy(i++).policy);
        if (sqlite3_step(q) == SQLITE_ROW) {
            ++found;
            std::vector<QVariant> row = readRow(q);
            sqlite3_bind_int64(owner, 1, row[size_t(columnOf(q, "PROD1"))].toLongLong());
            readOne(owner);
            benchmark::DoNotOptimize(row);
        }
        sqlite3_reset(q);
    }
    sqlite3_finalize(owner);
    sqlite3_finalize(q);
    state.counters["found"] = double(found) / double(i);
}

// Leaving the number box: the document found and shown.
void finder_ours(benchmark::State& state)
{
    leaveLoop(state, "finder", "Text1", [](long i) { return QString::number(fixture().sample(i).number); });
}

void finder_raw(benchmark::State& state) { show_raw(state); }

// The client search beside the client's name: the names holding what is typed.
void clientSearch_ours(benchmark::State& state)
{
    window();
    auto* list = control<ui::ListBox>("List9");
    const auto type = [](long i) {
        click("Command3D1");
        control<ui::ListBox>("List9")->Clear();
        setBox("Combo5", fixture().clientNames[size_t(i) % fixture().clientNames.size()]);
    };
    recordPlans("clientSearch", [&] {
        type(0);
        click("Command5");
    });
    long i = 0, lines = 0;
    for (auto _ : state) {
        state.PauseTiming();
        type(i++);
        state.ResumeTiming();
        click("Command5");
        lines += list->ListCount();
    }
    state.counters["lines"] = double(lines) / double(i);
}

void clientSearch_raw(benchmark::State& state)
{
    // No index holds the names: the whole table is read, as the window does.
    sqlite3_stmt* q =
        preparePlanned("clientSearch", "SELECT NOME, CODIGO FROM CLIENTES WHERE VORNA_LIKE(?1, NOME) ORDER BY rowid");
    long i = 0, lines = 0;
    for (auto _ : state) {
        bindText(q, 1, containsPattern(fixture().clientNames[size_t(i++) % fixture().clientNames.size()]));
        lines += readAll(q);
    }
    sqlite3_finalize(q);
    state.counters["lines"] = double(lines) / double(i);
}

// ---- leaving the line, insurer and producer code boxes ----------------------------------

void lineLeave_ours(benchmark::State& state)
{
    const int codes[] = {101, 311, 114, 105};
    leaveLoop(state, "lineLeave", "Text4", [&](long i) { return QString::number(codes[i % 4]); });
}

void insurerLeave_ours(benchmark::State& state)
{
    leaveLoop(state, "insurerLeave", "Text7", [](long i) { return QString::number(1 + i % 12); });
}

void producerLeave_ours(benchmark::State& state)
{
    leaveLoop(state, "producerLeave", "Text18", [](long i) { return QString::number(1 + (i * 37) % 200); });
}

void codeLoop(benchmark::State& state, const char* step, const char* sql, int modulo)
{
    sqlite3_stmt* q = preparePlanned(step, sql);
    long i = 0, found = 0;
    for (auto _ : state) {
        sqlite3_bind_int64(q, 1, 1 + (i++ * 37) % modulo);
        found += readOne(q) ? 1 : 0;
    }
    sqlite3_finalize(q);
    state.counters["found"] = double(found) / double(i);
}

void lineLeave_raw(benchmark::State& state)
{
    const int codes[] = {101, 311, 114, 105};
    sqlite3_stmt* q = preparePlanned("lineLeave", "SELECT * FROM RAMOS WHERE CODIGO = ?1");
    long i = 0;
    for (auto _ : state) {
        sqlite3_bind_int64(q, 1, codes[i++ % 4]);
        readOne(q);
    }
    sqlite3_finalize(q);
}
void insurerLeave_raw(benchmark::State& state)
{
    codeLoop(state, "insurerLeave", "SELECT * FROM CIAS WHERE CODIGO = ?1", 12);
}
void producerLeave_raw(benchmark::State& state)
{
    codeLoop(state, "producerLeave", "SELECT * FROM PRODUTOR WHERE CODIGO = ?1 ORDER BY rowid LIMIT 1", 200);
}

// =====================================================================================
// Searches and navigation
// =====================================================================================

// A piece of a policy number as a user types it: the digits after the insurer
// and line, which a few policies share.
QString policyPiece() { return fixture().policy(3).policy.mid(5, 5); }

const char* const GridColumns =
    "NOMCLIENTE, APOLICE, ENDOSSO, PROPOSTA, VIGENCIAINICIAL, VIGENCIAFINAL, VIGENTE,"
    " TIPO, NOMRAMO, NOMSEGURADORA, ANEXO1";

template <class Type>
void gridLoop(benchmark::State& state, const char* step, Type type, const char* button)
{
    window();
    auto* grid = control<ui::FlexGrid>("MSFlexGrid1");
    recordPlans(step, [&] {
        click("Command3D1");
        type();
        click(button);
    });
    long rows = 0, i = 0;
    for (auto _ : state) {
        clearWindow(state);
        state.PauseTiming();
        type();
        state.ResumeTiming();
        click(button);
        rows += grid->Rows();
        ++i;
    }
    state.counters["rows"] = double(rows) / double(i);
}

// "Consultar" with a client name and no number: the client's documents, newest first.
void nameListing_ours(benchmark::State& state)
{
    gridLoop(
        state, "nameListing", [] { setBox("Combo5", QLatin1String(Surname)); }, "Command3D4");
}

// Every row of sql holding piece, read at each iteration; counted as rows.
void gridRawLoop(benchmark::State& state, const char* step, const std::string& sql, const QString& piece)
{
    sqlite3_stmt* q = preparePlanned(step, sql.c_str());
    bindText(q, 1, containsPattern(piece));
    long rows = 0;
    for (auto _ : state)
        rows = readAll(q);
    sqlite3_finalize(q);
    state.counters["rows"] = double(rows);
}

void nameListing_raw(benchmark::State& state)
{
    // From the newest row backwards, to the 700th match: a common name stops it early.
    gridRawLoop(state, "nameListing",
                std::string("SELECT ") + GridColumns +
                    ", PENDE, INTERNO FROM DOCUMENTOS WHERE VORNA_LIKE(?1, NOMCLIENTE) ORDER BY rowid DESC LIMIT 700",
                QLatin1String(Surname));
}

// The two grid searches by a piece of the policy number: policies only, and every type.
void policySearch_ours(benchmark::State& state)
{
    gridLoop(
        state, "policySearch", [] { setBox("Text2", policyPiece()); }, "Command3D18");
}

void anyTypeSearch_ours(benchmark::State& state)
{
    gridLoop(
        state, "anyTypeSearch", [] { setBox("Text2", policyPiece()); }, "Command3D27");
}

// The matching row ids from the narrow copy of the policy numbers, the rows in table order.
std::string policyPieceQuery(const char* more)
{
    return std::string("SELECT ") + GridColumns +
           " FROM DOCUMENTOS WHERE rowid IN (SELECT rowid FROM DOCUMENTOS"
           " INDEXED BY DOCUMENTOS_APOLICE WHERE VORNA_LIKE(?1, APOLICE))" +
           more + " ORDER BY rowid LIMIT 400";
}

void policySearch_raw(benchmark::State& state)
{
    gridRawLoop(state, "policySearch", policyPieceQuery(" AND TIPO = 'A'"), policyPiece());
}

void anyTypeSearch_raw(benchmark::State& state)
{
    gridRawLoop(state, "anyTypeSearch", policyPieceQuery(""), policyPiece());
}

// "Próximo" from a document in the middle of the table: the next one shown.
void next_ours(benchmark::State& state)
{
    window();
    showNumber(fixture().documents / 2);
    QLineEdit* number = box("Text1");
    const qlonglong before = number->text().toLongLong();
    recordPlans("next", [] { click("Command3D6"); });
    for (auto _ : state)
        click("Command3D6");
    state.counters["moved"] = double(number->text().toLongLong() - before);
}

void next_raw(benchmark::State& state)
{
    ShowByHand hand;
    sqlite3_stmt* q = preparePlanned("next", "SELECT * FROM DOCUMENTOS WHERE rowid > ?1 ORDER BY rowid LIMIT 1");
    qlonglong at = fixture().documents / 2;
    for (auto _ : state) {
        sqlite3_bind_int64(q, 1, at);
        if (sqlite3_step(q) == SQLITE_ROW) {
            at = sqlite3_column_int64(q, 0);
            hand.showCurrent(q);
        }
        sqlite3_reset(q);
    }
    sqlite3_finalize(q);
}

// "Limpar" over a shown document: the window emptied, its status colours undone.
void clear_ours(benchmark::State& state)
{
    window();
    long i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        showNumber(fixture().sample(i++).number);
        state.ResumeTiming();
        click("Command3D1");
    }
}

// =====================================================================================
// The quotation import: leaving Text27 with a prospect's number
// =====================================================================================

// One prospect per client, each with a car quotation whose chosen offer has a
// plan price, added once to the copy and to the quotation database; the
// window is then opened again so that its recordsets hold them.
struct Prospects {
    long count = 0;
    sqlite3* quotations = nullptr;  // the by-hand side's connection to the quotation database

    Prospects()
    {
        count = std::max<long>(200, bench::Scale::fromEnvironment().clients);
        if (sqlite3_open_v2(fixture().quotations.toUtf8().constData(), &quotations, SQLITE_OPEN_READWRITE, nullptr) !=
            SQLITE_OK)
            throw std::runtime_error("cannot open the quotation database");
        sqlite3_busy_timeout(quotations, 5000);
        exec("BEGIN");
        sqlite3_stmt* prospect = prepare(
            "INSERT OR REPLACE INTO NAOCLIENTES (CODIGO, CODCVORNA, NOME, VEICULO, A1APOL, A1CIA, PRODUTOR, CPF, ANIV, "
            "EMAIL,"
            " CELULAR1, \"END-RESIDENCIA\", A1ANO, A1PLACA, A1CHASSIS, A1RENAVAM, A1BONUS, NOM1, SEX1, CIV1, REL1,"
            " VISTORIA1, CADA) VALUES (?1, ?1, 'PROSPECTO ' || ?1, 'GOL 1.0', 'AP-' || ?1, 'SEGURA', 1,"
            " printf('%011d', ?1), '1980-05-17 00:00:00', 'p' || ?1 || '@exemplo.com', '99999-1111', 'RUA A, 10',"
            " '2019/2020', 'ABC' || (?1 % 10000), '9BW' || ?1, '00' || ?1, '5', 'JOAO', 'M', 'C', 'TITULAR',"
            " '2024-01-09 00:00:00', '2025-03-04 00:00:00')");
        for (long n = 1; n <= count; ++n) {
            sqlite3_bind_int64(prospect, 1, n);
            sqlite3_step(prospect);
            sqlite3_reset(prospect);
        }
        sqlite3_finalize(prospect);
        exec("COMMIT");
        quotationsExec("BEGIN");
        std::string columns = "COTACAO", values = "?1";
        for (int offer = 1; offer <= 3; ++offer) {
            for (int plan = 1; plan <= 7; ++plan) {
                columns += ", PRECO" + std::to_string(offer) + std::to_string(plan);
                values += ", " + std::to_string(100 * offer + plan) + ".5";
            }
            for (int value : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13}) {
                columns += (value == 2 ? ", VALRO" : ", VALOR") + std::to_string(value) + std::to_string(offer);
                values += ", " + std::to_string(1000 * value + offer);
            }
        }
        sqlite3_stmt* choice =
            quotationsPrepare("INSERT OR REPLACE INTO COTEXTO (COTACAO, VENCE, PARCOT) VALUES (?1, '2', '4')");
        sqlite3_stmt* quotation =
            quotationsPrepare(("INSERT OR REPLACE INTO COTACAO (" + columns + ") VALUES (" + values + ")").c_str());
        for (long n = 1; n <= count; ++n) {
            for (sqlite3_stmt* q : {choice, quotation}) {
                sqlite3_bind_int64(q, 1, n);
                sqlite3_step(q);
                sqlite3_reset(q);
            }
        }
        sqlite3_finalize(choice);
        sqlite3_finalize(quotation);
        quotationsExec("COMMIT");
        windows::Form14().Unload();
        QApplication::processEvents();
        window();
    }
    ~Prospects() { sqlite3_close(quotations); }

    sqlite3_stmt* quotationsPrepare(const char* sql) const
    {
        sqlite3_stmt* q = nullptr;
        if (sqlite3_prepare_v2(quotations, sql, -1, &q, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string(sqlite3_errmsg(quotations)) + ": " + sql);
        return q;
    }
    void quotationsExec(const char* sql) const
    {
        if (sqlite3_exec(quotations, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string(sqlite3_errmsg(quotations)) + ": " + sql);
    }
    // Numbers spread over the prospects, the same sequence for both sides.
    qlonglong number(long i) const { return 1 + qlonglong((i * 7919L) % count); }
};

Prospects& prospects()
{
    static Prospects added;
    return added;
}

// The number typed outside the time measured, the box left (its LostFocus)
// inside it.
void import_ours(benchmark::State& state)
{
    const Prospects& p = prospects();
    QLineEdit* typed = box("Text27");
    const auto enter = [&](long i) {
        click("Command3D1");
        typed->setText(QString::number(p.number(i)));
    };
    recordPlans("import", [&] {
        enter(0);
        Form14Access::Text27_LostFocus(documentWindow());
    });
    long i = 0, imported = 0;
    for (auto _ : state) {
        state.PauseTiming();
        enter(i++);
        state.ResumeTiming();
        Form14Access::Text27_LostFocus(documentWindow());
        state.PauseTiming();
        imported += box("Text20")->text() == QLatin1String("4") && !box("Text9")->text().isEmpty();
        state.ResumeTiming();
    }
    state.counters["imported"] = double(imported) / double(std::max(i, 1L));
}

// The prospect, its choice and its quotation read whole by their numbers, in
// one read transaction on each file.
void import_raw(benchmark::State& state)
{
    const Prospects& p = prospects();
    sqlite3_stmt* prospect = preparePlanned("import prospect", "SELECT * FROM NAOCLIENTES WHERE CODIGO = ?1");
    sqlite3_stmt* choice = p.quotationsPrepare("SELECT * FROM COTEXTO WHERE COTACAO = ?1");
    sqlite3_stmt* quotation = p.quotationsPrepare("SELECT * FROM COTACAO WHERE COTACAO = ?1");
    long i = 0, imported = 0;
    for (auto _ : state) {
        const qlonglong n = p.number(i++);
        exec("BEGIN");
        p.quotationsExec("BEGIN");
        bool found = true;
        for (sqlite3_stmt* q : {prospect, choice, quotation}) {
            sqlite3_bind_int64(q, 1, n);
            found = readOne(q) && found;
        }
        p.quotationsExec("COMMIT");
        exec("COMMIT");
        imported += found;
    }
    state.counters["imported"] = double(imported) / double(std::max(i, 1L));
    for (sqlite3_stmt* q : {prospect, choice, quotation})
        sqlite3_finalize(q);
}

}  // namespace vorna::document_bench
