// A document's life in the window, on the copy: the save of a new one, its
// deletion and archiving, the copy of its vehicle items, the endorsement
// series and the renewal, each beside the same writes through SQLite's C API.
#include "DocumentBench.h"

#include "platform/database/Database.h"
#include "support/Form14Access.h"

#include <QApplication>
#include <QDate>
#include <QTest>

#include <stdexcept>

namespace vorna::document_bench {

// =====================================================================================
// Saving and deleting (on the copy)
// =====================================================================================

// A complete header of a new car policy, typed outside the time measured.
void fillHeader(long i)
{
    // Command3D1 empties the window first, so every header is typed into a blank form rather than
    // over the previous save.
    click("Command3D1");
    // The client name is picked round-robin by i modulo the list size. With 50 names, i = 53 picks
    // name 3. The list must not be empty, or the modulo divides by zero.
    setBox("Combo5", fixture().clientNames[size_t(i) % fixture().clientNames.size()]);
    // Client codes cycle through 1..1000, so i = 1000 types 1 again. This is the same 1 + i % 1000
    // that save_raw writes into its audit rows.
    setBox("Text9", QString::number(1 + i % 1000));
    setBox("Combo3", QStringLiteral("AUTOMÓVEL"));
    setBox("Text4", QStringLiteral("311"));
    setBox("MaskEdBox8", QStringLiteral("01/02/2025"));
    setBox("MaskEdBox7", QStringLiteral("01/02/2026"));
    setBox("Combo4", QStringLiteral("AURORA SEGUROS S/A"));
    setBox("Text7", QStringLiteral("1"));
    // The policy number carries i, for example BENCH-7, so successive saves type different policy
    // numbers.
    setBox("Text2", QStringLiteral("BENCH-%1").arg(i));
}

// Each iteration types a full header while timing is paused, then clicks the save button
// Command3D2, so only the save itself is measured.
void save_ours(benchmark::State& state)
{
    // The window is opened before the baseline counts, so the counts cover only saves.
    window();
    const qlonglong before = fixture().number("SELECT count(*) FROM DOCUMENTOS");
    // This is a baseline of message boxes shown so far; the difference after the loop is divided
    // per save.
    const int boxes = fixture().dialogs.boxes;
    // i is shared by the plan recording and the timed loop. The recorded save uses i = 0, so the
    // loop starts at 1, and both counters divide by every save made, the recorded one included.
    long i = 0;
    // Recording the plans performs a real save too, which is why the document count is taken
    // before it.
    recordPlans("save", [&] {
        fillHeader(i++);
        click("Command3D2");
    });
    for (auto _ : state) {
        state.PauseTiming();
        fillHeader(i++);
        state.ResumeTiming();
        click("Command3D2");
    }
    // A value of 1 means that each click stored exactly one DOCUMENTOS row.
    state.counters["saved"] = double(fixture().number("SELECT count(*) FROM DOCUMENTOS") - before) / double(i);
    // The number box after each save.
    state.counters["boxes"] = double(fixture().dialogs.boxes - boxes) / double(i);
}

// The same row (every field of a stored car policy) and its audit row in one transaction.
void save_raw(benchmark::State& state)
{
    // The source is the last number in carsByHand; without that row the benchmark throws before
    // timing starts.
    sqlite3_stmt* source = prepare("SELECT * FROM DOCUMENTOS WHERE PROPOSTA = ?1");
    sqlite3_bind_int64(source, 1, fixture().carsByHand.back());
    if (sqlite3_step(source) != SQLITE_ROW)
        throw std::runtime_error("no source document");
    // The values are copied into row so that the source statement can be finalized before the
    // loop.
    const std::vector<QVariant> row = readRow(source);
    const int columns = sqlite3_column_count(source);
    std::string names, marks;
    // Column 0 is left out of both the name list and the placeholders, so the copy does not carry
    // the source's value for it. With four columns A..D this gives "B","C","D" and ?,?,?; the
    // double quotes keep any column name usable as an identifier.
    for (int c = 1; c < columns; ++c) {
        names += std::string(c > 1 ? ",\"" : "\"") + sqlite3_column_name(source, c) + '"';
        marks += c > 1 ? ",?" : "?";
    }
    sqlite3_finalize(source);
    // The placeholders are unnumbered, so the c-th ? binds to index c, matching the column loop
    // below.
    sqlite3_stmt* insert = prepare(("INSERT INTO DOCUMENTOS (" + names + ") VALUES (" + marks + ")").c_str());
    sqlite3_stmt* audit = prepare(
        "INSERT INTO LOGUI (CLIENTE, NOME, DOCUMENTO, APOLICE, REMARKS, USUARIO, DATALOGUI,"
        " HORALOGUI) VALUES (?1, ?2, ?3, ?4, 'INCLUSÂO DE DOCUMENTO TIPO APOLICE', 1,"
        " '01/02/2025', '10:00')");
    long i = 0;
    for (auto _ : state) {
        exec("BEGIN");
        // Each value is bound by its QVariant type: Null, 64-bit integer, double, or text for
        // anything else.
        for (int c = 1; c < columns; ++c) {
            const QVariant& v = row[size_t(c)];
            if (v.isNull())
                sqlite3_bind_null(insert, c);
            else if (v.typeId() == QMetaType::LongLong)
                sqlite3_bind_int64(insert, c, v.toLongLong());
            else if (v.typeId() == QMetaType::Double)
                sqlite3_bind_double(insert, c, v.toDouble());
            else
                bindText(insert, c, v.toString());
        }
        // The insert runs before the audit bind so that last_insert_rowid below returns this
        // document's rowid.
        sqlite3_step(insert);
        sqlite3_reset(insert);
        // The audit row takes the same client code and name that fillHeader types for the same i.
        sqlite3_bind_int64(audit, 1, 1 + i % 1000);
        bindText(audit, 2, fixture().clientNames[size_t(i) % fixture().clientNames.size()]);
        // This is read on the fixture's raw connection after the document insert, so DOCUMENTO
        // links the audit row to the new document.
        sqlite3_bind_int64(audit, 3, sqlite3_last_insert_rowid(fixture().raw));
        // i advances here, once per iteration, after the policy text is built.
        bindText(audit, 4, QStringLiteral("BENCH-%1").arg(i++));
        sqlite3_step(audit);
        sqlite3_reset(audit);
        // One commit per iteration, so each measured save pays for its own transaction.
        exec("COMMIT");
    }
    sqlite3_finalize(audit);
    sqlite3_finalize(insert);
}

// "Excluir" on a shown car policy, the password typed (outside the time
// measured), the box left and the question answered: the document, its
// vehicles, an audit row and its twelve instalments.
void delete_ours(benchmark::State& state)
{
    // The benchmark returns at once when activeOrSkipped reports false.
    if (!activeOrSkipped(state))
        return;
    QLineEdit* password = box("Text12");
    // Moving focus to Text6 is what makes the password box lose focus and start the deletion.
    QWidget* leaveTo = widget("Text6");
    const std::vector<qlonglong>& numbers = fixture().carsForUs;
    // Each repetition deletes documents of its own.
    static size_t next = 0;
    long i = 0;
    // ready shows the next document, clicks "Excluir" and types the password; the deletion itself
    // waits for the focus change.
    const auto ready = [&] {
        showNumber(numbers.at(next++));
        ++i;
        click("Command3D3");
        password->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(password, QLatin1String(DeletionPassword));
    };
    // The recording deletes one document, which takes one number from the list.
    recordPlans("delete", [&] {
        ready();
        leaveTo->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    });
    // The baseline is taken after the recorded deletion, and i is reset, so the counter covers
    // only timed deletions.
    const qlonglong counted = fixture().number("SELECT count(*) FROM PARCELAS");
    i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ready();
        state.ResumeTiming();
        leaveTo->setFocus(Qt::TabFocusReason);
        // processEvents delivers the focus change, so the LostFocus handler runs inside the
        // measured time.
        QApplication::processEvents();
    }
    // This gives instalment rows removed per deletion. Twelve rows for each document gives 12.
    state.counters["instalments"] = double(counted - fixture().number("SELECT count(*) FROM PARCELAS")) / double(i);
}

void delete_raw(benchmark::State& state)
{
    sqlite3_stmt* document = prepare("DELETE FROM DOCUMENTOS WHERE PROPOSTA = ?1");
    // preparePlanned names the step, so this statement's plan is recorded under "delete vehicles".
    sqlite3_stmt* vehicles = preparePlanned("delete vehicles", "DELETE FROM AUTOMOVEL WHERE PROPOSTA = ?1");
    sqlite3_stmt* audit = prepare(
        "INSERT INTO LOGUI (CLIENTE, NOME, DOCUMENTO, APOLICE, REMARKS, USUARIO, DATALOGUI,"
        " HORALOGUI) VALUES (1, 'BENCH', ?1, 'BENCH', 'EXCLUSÂO DE DOCUMENTO', 1,"
        " '01/02/2025', '10:00')");
    // Only up to twelve rows of the number are removed, the lowest rowids first.
    sqlite3_stmt* instalments = preparePlanned(
        "delete instalments",
        "DELETE FROM PARCELAS WHERE rowid IN (SELECT rowid FROM PARCELAS WHERE PROPOSTA = ?1 ORDER BY rowid LIMIT 12)");
    const std::vector<qlonglong>& numbers = fixture().carsByHand;
    const qlonglong instalmentsBefore = fixture().number("SELECT count(*) FROM PARCELAS");
    // This is a separate static cursor from delete_ours; it walks carsByHand, so the two sides
    // never delete the same document.
    static size_t next = 0;
    long i = 0;
    for (auto _ : state) {
        const qlonglong n = numbers.at(next++);
        ++i;
        exec("BEGIN");
        // All four statements take the number as ?1. In the audit insert it becomes DOCUMENTO.
        for (sqlite3_stmt* q : {document, vehicles, audit, instalments}) {
            sqlite3_bind_int64(q, 1, n);
            sqlite3_step(q);
            sqlite3_reset(q);
        }
        exec("COMMIT");
    }
    // Instalment rows removed per iteration, for comparison with delete_ours.
    state.counters["instalments"] =
        double(instalmentsBefore - fixture().number("SELECT count(*) FROM PARCELAS")) / double(i);
    for (sqlite3_stmt* q : {document, vehicles, audit, instalments})
        sqlite3_finalize(q);
}

// "Arquivo Morto" on a shown car policy, the question answered: the archive
// row, the document and its twelve instalments.
void archive_ours(benchmark::State& state)
{
    if (!activeOrSkipped(state))
        return;
    // archiveForUs is kept apart from the by-hand list, so each side archives its own documents.
    const std::vector<qlonglong>& numbers = fixture().archiveForUs;
    static size_t next = 0;
    // The recording archives one document and advances the static cursor.
    recordPlans("archive", [&] {
        showNumber(numbers.at(next++));
        click("Command3D11");
    });
    // The baseline is taken after the recorded archive, so "archived" counts only timed clicks.
    const qlonglong archivedBefore = fixture().number("SELECT count(*) FROM DOCUMORTOS");
    long i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        showNumber(numbers.at(next++));
        ++i;
        state.ResumeTiming();
        click("Command3D11");
    }
    // A value of 1 means that each click added one DOCUMORTOS row.
    state.counters["archived"] =
        double(fixture().number("SELECT count(*) FROM DOCUMORTOS") - archivedBefore) / double(i);
}

void archive_raw(benchmark::State& state)
{
    const char* const fields =
        "PROPOSTA, TIPO, COMISSIONAMENTO, MULTIPLA, VIGENTE, ANOPRODUCAO, APOLICE, ENDOSSO, CODCLIENTE, NOMCLIENTE,"
        " RAMO, NOMRAMO, SEGURADORA, NOMSEGURADORA, APORENOVA, CIARENOVA, NOMCIARENOVA, PREMIOLIQ, ADICIONAL, CUSTO,"
        " IOF, PREMIOBRUTO, PARCELAS, PCOMISSAO, PDESCONTO, VCOMISSAO, PROD1, PROD2, PROD3, PREP1, PREP2, PREP3,"
        " VREP1, VREP2, VREP3, VREPASSE, INDICE, OBSERVACOES, NOVAOBS, VIGENCIAFINAL, VIGENCIAINICIAL, SOLICITACAO,"
        " NUMPROP, CHAME, EMISSAO, CD, ORIGINAL, CARNET, JUROS, TRANSMITIDO, BAIXAANTE, PRODUCAO, DTTRANSMITIDO,"
        " DTEXCLUSAO";
    // INSERT ... SELECT copies the listed fields in one statement, with FILIAL set to 1 in the
    // archive row.
    const std::string copy = std::string("INSERT INTO DOCUMORTOS (FILIAL, ") + fields + ") SELECT 1, " + fields +
                             " FROM DOCUMENTOS WHERE PROPOSTA = ?1";
    sqlite3_stmt* archive = prepare(copy.c_str());
    sqlite3_stmt* document = prepare("DELETE FROM DOCUMENTOS WHERE PROPOSTA = ?1");
    sqlite3_stmt* instalments = prepare(
        "DELETE FROM PARCELAS WHERE rowid IN (SELECT rowid FROM PARCELAS WHERE PROPOSTA = ?1 ORDER BY rowid LIMIT 12)");
    const std::vector<qlonglong>& numbers = fixture().archiveByHand;
    static size_t next = 0;
    for (auto _ : state) {
        const qlonglong n = numbers.at(next++);
        exec("BEGIN");
        // The order matters: the archive copy must run before the document is deleted, or its
        // SELECT finds no row.
        for (sqlite3_stmt* q : {archive, document, instalments}) {
            sqlite3_bind_int64(q, 1, n);
            sqlite3_step(q);
            sqlite3_reset(q);
        }
        exec("COMMIT");
    }
    for (sqlite3_stmt* q : {archive, document, instalments})
        sqlite3_finalize(q);
}

// =====================================================================================
// The vehicle-item copier: ten items of a source document copied to a new number
// =====================================================================================

// The source: ten vehicles of a number no document holds, stored through the
// window's own recordset so that its finds meet them.
qlonglong tenVehicleSource()
{
    // The source is built once per process and reused by both copiers.
    static qlonglong source = 0;
    if (source != 0)
        return source;
    // The source number sits at an offset above fixture().documents, as the comment above says no
    // document holds it.
    source = fixture().documents + 700000;
    db::Recordset& cars = documentWindow().recordsets().AUTOMOVEL;
    // The ten AddNew/Update pairs are committed together in one transaction.
    auto transaction = state().MainDatabase.transaction();
    for (int item = 1; item <= 10; ++item) {
        cars.AddNew();
        // Each item gets its own ITEM and plate: item 1 gets ABC1001 and item 10 gets ABC1010.
        const std::pair<const char*, Variant> fields[] = {{"PROPOSTA", Variant(int(source))},
                                                          {"ITEM", Variant(item)},
                                                          {"MARCA", "FIAT"},
                                                          {"TIPO", "UNO"},
                                                          {"ANO", "2015"},
                                                          {"MODELO", "2016"},
                                                          {"PLACA", QStringLiteral("ABC%1").arg(1000 + item)},
                                                          {"CHASSIS", "9BD"},
                                                          {"ISCASCO", 32000.0},
                                                          {"ISDM", 100000.0},
                                                          {"ISAPPM", 10000.0},
                                                          {"FROBR", 1800.0},
                                                          {"CONDUTOR", "JOAO DA SILVA"},
                                                          {"EMITIDA", "01/02/2024"},
                                                          {"FIPE", "001-1"}};
        for (const auto& [name, value] : fields)
            cars.setField(QString::fromLatin1(name), value);
        cars.Update();
    }
    transaction.commit();
    return source;
}

// A static counter inside the lambda gives documents + 800000, then + 800001, and so on. Both
// copiers share it, so their targets never coincide within a process.
qlonglong nextItemTarget()
{
    return fixture().documents + 800000 + [] {
        static qlonglong n = 0;
        return n++;
    }();
}

// The copiers write only for the document shown: each copy goes to a new
// document stored elsewhere and shown by number first.
void copyItems_ours(benchmark::State& state)
{
    window();
    documents::Form14& form = documentWindow();
    const qlonglong source = tenVehicleSource();
    qlonglong target = 0;
    // ready inserts a bare document under a new target number, shows it, and points the form at
    // the ten-item source.
    const auto ready = [&] {
        target = nextItemTarget();
        exec(QStringLiteral("INSERT INTO DOCUMENTOS (PROPOSTA, FILIAL, TIPO, VIGENTE, CODCLIENTE, NOMCLIENTE) "
                            "VALUES (%1, 1, 'A', 'V', 1, 'CLIENTE DA COPIA')")
                 .arg(target)
                 .toUtf8()
                 .constData());
        showNumber(target);
        form.values().operation.SourceDocumentNumber = int32_t(source);
    };
    recordPlans("copyItems", [&] {
        ready();
        // GRAV311 performs the copy into the shown document.
        form.GRAV311();
    });
    for (auto _ : state) {
        state.PauseTiming();
        ready();
        state.ResumeTiming();
        form.GRAV311();
    }
    // Only the last target is counted, so the check covers the final copy.
    const qlonglong rows = fixture().number(
        QStringLiteral("SELECT count(*) FROM AUTOMOVEL WHERE PROPOSTA = %1").arg(target).toUtf8().constData());
    state.counters["rows"] = double(rows);
    // Any count other than ten marks the run as failed, with the last dialog text as the reason.
    if (rows != 10)
        state.SkipWithError(("a copy did not write its ten items: " + fixture().dialogs.lastText).toStdString().c_str());
}

// Doubles are tested before the integer types; both Int and LongLong bind as 64-bit integers.
void bindValue(sqlite3_stmt* q, int at, const QVariant& value)
{
    if (value.isNull())
        sqlite3_bind_null(q, at);
    else if (value.typeId() == QMetaType::Double)
        sqlite3_bind_double(q, at, value.toDouble());
    else if (value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int)
        sqlite3_bind_int64(q, at, value.toLongLong());
    else
        bindText(q, at, value.toString());
}

// The source's rows read whole and added again under the target's number, in
// one transaction.
void copyItems_raw(benchmark::State& state)
{
    const qlonglong source = tenVehicleSource();
    // Reading ORDER BY rowid keeps the items in the source's order, so the renumbering below
    // follows it.
    sqlite3_stmt* read = preparePlanned("copyItems", "SELECT * FROM AUTOMOVEL WHERE PROPOSTA = ?1 ORDER BY rowid");
    QStringList columns, placeholders;
    // The column list and the numbered placeholders ?1..?n come from the SELECT, so the insert
    // writes every column in the same order.
    for (int c = 0; c < sqlite3_column_count(read); ++c) {
        columns << QString::fromUtf8(sqlite3_column_name(read, c));
        placeholders << QStringLiteral("?%1").arg(c + 1);
    }
    sqlite3_stmt* insert = prepare(QStringLiteral("INSERT INTO AUTOMOVEL (%1) VALUES (%2)")
                                       .arg(columns.join(u','), placeholders.join(u','))
                                       .toUtf8()
                                       .constData());
    // These are the positions of PROPOSTA and ITEM within a row; they are overwritten for each
    // copied row.
    const int number = int(columns.indexOf(QStringLiteral("PROPOSTA"))),
              item = int(columns.indexOf(QStringLiteral("ITEM")));
    for (auto _ : state) {
        const qlonglong target = nextItemTarget();
        // The source rows are read whole before the write transaction starts.
        std::vector<std::vector<QVariant>> rows;
        sqlite3_bind_int64(read, 1, source);
        while (sqlite3_step(read) == SQLITE_ROW)
            rows.push_back(readRow(read));
        sqlite3_reset(read);
        // BEGIN IMMEDIATE takes the write lock at the start instead of at the first insert.
        exec("BEGIN IMMEDIATE");
        for (size_t r = 0; r < rows.size(); ++r) {
            rows[r][size_t(number)] = target;
            // Items are renumbered from 1 by read order, so the third row read becomes ITEM 3.
            rows[r][size_t(item)] = qlonglong(r + 1);
            for (size_t c = 0; c < rows[r].size(); ++c)
                bindValue(insert, int(c) + 1, rows[r][c]);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        exec("COMMIT");
    }
    sqlite3_finalize(read);
    sqlite3_finalize(insert);
}

// =====================================================================================
// "Criar Endossos Sequenciais" and "Renovar" (on the copy)
// =====================================================================================

// Car policies with twelve instalment rows and a policy number, none of them
// given to another step: the first two for the endorsement series, the other
// two renewed.
const std::vector<qlonglong>& lifecyclePolicies()
{
    // Four policies are picked once per process. Indexes 0 to 3 go to the series and renewal
    // benchmarks, one each.
    static const std::vector<qlonglong> picked =
        fixture().unusedCarPolicies("trim(d.APOLICE) <> '' AND d.VIGENCIAINICIAL < d.VIGENCIAFINAL", "DESC", 4);
    return picked;
}

// A policy shown and the boxes the series reads as numbers typed (the
// generated documents leave some of them Null), outside the time measured.
void readyForSeries(qlonglong n)
{
    showNumber(n);
    const std::pair<const char*, const char*> boxes[] = {
        {"Combo7", "PARCELADA"}, {"Text20", "12"},     {"MaskEdBox6", "10"},  {"MaskEdBox11", "120"},
        {"MaskEdBox12", "10"},   {"MaskEdBox13", "0"}, {"MaskEdBox14", "0"},  {"MaskEdBox15", "12"},
        {"MaskEdBox16", "0"},    {"MaskEdBox17", "0"}, {"MaskEdBox18", "12"}, {"MaskEdBox3", "50"}};
    for (const auto& [name, text] : boxes)
        setBox(name, QString::fromLatin1(text));
    // Each k fills one box counting up and one counting down. k = 1 sets MaskEdBox32 and
    // MaskEdBox55; k = 12 sets MaskEdBox43 and MaskEdBox44.
    for (int k = 1; k <= 12; ++k) {
        setBox(QStringLiteral("MaskEdBox%1").arg(31 + k).toLatin1().constData(), QStringLiteral("10"));
        setBox(QStringLiteral("MaskEdBox%1").arg(56 - k).toLatin1().constData(), QStringLiteral("10"));
    }
}

// The table name is pasted into the SQL; only fixed table names are passed in here.
qlonglong rowsOf(const char* table) { return fixture().number((std::string("SELECT count(*) FROM ") + table).c_str()); }

// Each iteration: ready() outside the time measured, then act() inside it.
// Gives the count of iterations.
long timedAfter(benchmark::State& state, const std::function<void()>& ready, const std::function<void()>& act)
{
    long i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ready();
        // The count is made while timing is paused.
        ++i;
        state.ResumeTiming();
        act();
    }
    return i;
}

// The eleven endorsements of a shown policy with their 132 instalment rows,
// the question answered Yes.
void endorsements_ours(benchmark::State& state)
{
    window();
    // The shown policy is the same one every iteration, so each run adds another series under it.
    const qlonglong n = lifecyclePolicies()[0];
    // The recording runs one series, and the baselines are taken after it, so the counters cover
    // only timed runs.
    recordPlans("endorsements", [n] {
        readyForSeries(n);
        Form14Access::Command3D28_Click(documentWindow());
    });
    const qlonglong documentsBefore = rowsOf("DOCUMENTOS"), instalmentsBefore = rowsOf("PARCELAS");
    const long i = timedAfter(
        state, [n] { readyForSeries(n); }, [] { Form14Access::Command3D28_Click(documentWindow()); });
    state.counters["documents"] = double(rowsOf("DOCUMENTOS") - documentsBefore) / double(i);
    state.counters["instalments"] = double(rowsOf("PARCELAS") - instalmentsBefore) / double(i);
}

// The numbers read inside the transaction, each endorsement a copy of the
// policy's header with its own month, twelve rows each.
void endorsements_raw(benchmark::State& state)
{
    // The raw side uses the second picked policy, so its series never mixes with the window's.
    const qlonglong n = lifecyclePolicies()[1];
    const char* const copied =
        "NUMPROP, MULTIPLA, CARNET, JUROS, CODCLIENTE, NOMCLIENTE, RAMO, NOMRAMO, SEGURADORA, NOMSEGURADORA,"
        " SOLICITACAO, VIGENCIAFINAL, EMISSAO, APORENOVA, CIARENOVA, NOMCIARENOVA, PREMIOLIQ, ADICIONAL, CUSTO, IOF,"
        " PREMIOBRUTO, PARCELAS, PCOMISSAO, PDESCONTO, VCOMISSAO, PROD1, PROD2, PROD3, PREP1, PREP2, PREP3, VREP1,"
        " VREP2, VREP3, VREPASSE, INDICE, OBSERVACOES";
    sqlite3_stmt* highest = prepare("SELECT PROPOSTA FROM DOCUMENTOS ORDER BY PROPOSTA DESC LIMIT 1");
    // Each endorsement copies the policy's header. ?2 is the new number, ?3 the endorsement number
    // k, ?4 the start date and ?5 the production year; COMISSIONAMENTO is 3 and DIFERENCA takes
    // VCOMISSAO.
    sqlite3_stmt* document = prepare(
        (std::string("INSERT INTO DOCUMENTOS (PROPOSTA, FILIAL, TIPO, VIGENTE, APOLICE, ENDOSSO, VIGENCIAINICIAL,"
                     " ANOPRODUCAO, COMISSIONAMENTO, DIFERENCA, ") +
         copied + ") SELECT ?2, 1, 'E', 'V', APOLICE, ?3, ?4, ?5, 3, VCOMISSAO, " + copied +
         " FROM DOCUMENTOS WHERE PROPOSTA = ?1")
            .c_str());
    sqlite3_stmt* instalment = prepare(
        "INSERT INTO PARCELAS (PROPOSTA, NUMERO, DV1, VV1, VP1, VR1, VCA, P1, P2, P3, R1, R2, R3, VALOR, FILIAL)"
        " VALUES (?1, ?2, ?3, 1, 0, 1.2, ?4, '7', '', '', 1.2, 0, 0, 100, 1)");
    for (auto _ : state) {
        exec("BEGIN IMMEDIATE");
        // The highest number is read inside the write transaction, so top + 1..top + 11 are still
        // free when inserted. An empty table gives 0.
        const qlonglong top = sqlite3_step(highest) == SQLITE_ROW ? sqlite3_column_int64(highest, 0) : 0;
        sqlite3_reset(highest);
        for (int k = 1; k <= 11; ++k) {
            // k = 1 gives 2025-04-10 and k = 11 gives 2026-02-10. From k = 10 the year bound to
            // ANOPRODUCAO becomes 2026.
            const QDate month = QDate(2025, 3, 10).addMonths(k);
            sqlite3_bind_int64(document, 1, n);
            sqlite3_bind_int64(document, 2, top + k);
            sqlite3_bind_int(document, 3, k);
            bindText(document, 4, month.toString(Qt::ISODate));
            sqlite3_bind_int(document, 5, month.year());
            sqlite3_step(document);
            sqlite3_reset(document);
            for (int row = 1; row <= 12; ++row) {
                sqlite3_bind_int64(instalment, 1, top + k);
                sqlite3_bind_int(instalment, 2, row);
                // Instalment dates run monthly from the endorsement's own month. Row 1 falls on
                // that month itself.
                bindText(instalment, 3, month.addMonths(row - 1).toString(Qt::ISODate));
                // Only the first row gets VCA 50. The explicit Null for the other rows is needed
                // because sqlite3_reset keeps bindings, so row 2 would otherwise repeat 50.
                if (row == 1)
                    sqlite3_bind_double(instalment, 4, 50);
                else
                    sqlite3_bind_null(instalment, 4);
                sqlite3_step(instalment);
                sqlite3_reset(instalment);
            }
        }
        exec("COMMIT");
    }
    for (sqlite3_stmt* q : {highest, document, instalment})
        sqlite3_finalize(q);
}

// "Renovar" on a shown policy with twelve instalment rows and eleven
// endorsements (the window's own series, once, outside the time measured):
// the policy and each endorsement marked, twelve audit rows. A renewed policy
// can be renewed again, so every iteration renews the same one.
void renewal_ours(benchmark::State& state)
{
    window();
    const qlonglong n = lifecyclePolicies()[2];
    // The window's own series runs once per process, outside every measurement, so renewal finds
    // eleven endorsements.
    static bool endorsed = false;
    if (!endorsed) {
        readyForSeries(n);
        Form14Access::Command3D28_Click(documentWindow());
        endorsed = true;
    }
    // The recording renews once; the LOGUI baseline is taken after it.
    recordPlans("renewal", [n] {
        showNumber(n);
        Form14Access::Command3D16_Click(documentWindow());
    });
    const qlonglong auditsBefore = rowsOf("LOGUI");
    const long i = timedAfter(
        state, [n] { showNumber(n); }, [] { Form14Access::Command3D16_Click(documentWindow()); });
    // This gives audit rows per renewal; the policy plus eleven endorsements gives 12.
    state.counters["auditRows"] = double(rowsOf("LOGUI") - auditsBefore) / double(i);
}

// The same marks and audit rows by hand, the endorsements found through the
// trimmed policy-number index.
void renewal_raw(benchmark::State& state)
{
    // The fourth policy is used, with endorsements written directly below instead of by the
    // window.
    const qlonglong n = lifecyclePolicies()[3];
    static bool endorsed = false;
    if (!endorsed) {
        // Each endorsement's number is max(PROPOSTA) + 1, evaluated inside its own statement, and
        // ENDOSSO is k. They are created once per process.
        for (int k = 1; k <= 11; ++k)
            exec(QStringLiteral("INSERT INTO DOCUMENTOS (PROPOSTA, FILIAL, TIPO, VIGENTE, APOLICE, ENDOSSO, CODCLIENTE,"
                                " NOMCLIENTE) SELECT (SELECT max(PROPOSTA) FROM DOCUMENTOS) + 1, 1, 'E', 'V', APOLICE,"
                                " %2, CODCLIENTE, NOMCLIENTE FROM DOCUMENTOS WHERE PROPOSTA = %1")
                     .arg(n)
                     .arg(k)
                     .toUtf8()
                     .constData());
        endorsed = true;
    }
    sqlite3_stmt* document = prepare("SELECT * FROM DOCUMENTOS WHERE PROPOSTA = ?1");
    // VIGENTE becomes 'R'. Binding Null to ?2 leaves MULTIPLA as stored, while a text value
    // replaces it.
    sqlite3_stmt* mark =
        prepare("UPDATE DOCUMENTOS SET VIGENTE = 'R', MULTIPLA = coalesce(?2, MULTIPLA) WHERE PROPOSTA = ?1");
    // This matches on the policy number trimmed of spaces, under the VORNA_NOCASE_2 collation,
    // finding the endorsements (TIPO 'E') in rowid order.
    sqlite3_stmt* endorsements =
        preparePlanned("renewal",
                       "SELECT PROPOSTA FROM DOCUMENTOS WHERE trim(APOLICE, ' ') = ?1 COLLATE VORNA_NOCASE_2"
                       " AND TIPO = 'E' ORDER BY rowid");
    sqlite3_stmt* audit = prepare(
        "INSERT INTO LOGUI (CLIENTE, NOME, DOCUMENTO, APOLICE, REMARKS, USUARIO, DATALOGUI,"
        " HORALOGUI, LIQUI) VALUES (?1, ?2, ?3, ?4, ?5, 1, '01/02/2025', '10:00', 'S')");
    // logged binds the five varying audit fields and inserts one LOGUI row.
    const auto logged = [audit](const QVariant& client, const QVariant& name, qlonglong number, const QString& policy,
                                const char* remarks) {
        sqlite3_bind_int64(audit, 1, client.toLongLong());
        bindText(audit, 2, name.toString());
        sqlite3_bind_int64(audit, 3, number);
        bindText(audit, 4, policy);
        bindText(audit, 5, QString::fromUtf8(remarks));
        sqlite3_step(audit);
        sqlite3_reset(audit);
    };
    for (auto _ : state) {
        exec("BEGIN IMMEDIATE");
        sqlite3_bind_int64(document, 1, n);
        sqlite3_step(document);
        // The row is read before the reset below, which ends the statement's read.
        const std::vector<QVariant> row = readRow(document);
        const QVariant client = row[size_t(columnOf(document, "CODCLIENTE"))];
        const QVariant name = row[size_t(columnOf(document, "NOMCLIENTE"))];
        const QString policy = row[size_t(columnOf(document, "APOLICE"))].toString();
        sqlite3_reset(document);
        // The policy itself is marked with MULTIPLA set to 'N'.
        sqlite3_bind_int64(mark, 1, n);
        bindText(mark, 2, QStringLiteral("N"));
        sqlite3_step(mark);
        sqlite3_reset(mark);
        logged(client, name, n, policy, "RENOVAÇÂO DE APÓLICE");
        // The trimmed policy number is bound to match the trim() on the column side.
        bindText(endorsements, 1, policy.trimmed());
        // The matching numbers are collected first and the SELECT is reset, so no UPDATE runs
        // while that read over DOCUMENTOS is still stepping.
        std::vector<qlonglong> found;
        while (sqlite3_step(endorsements) == SQLITE_ROW)
            found.push_back(sqlite3_column_int64(endorsements, 0));
        sqlite3_reset(endorsements);
        for (qlonglong e : found) {
            sqlite3_bind_int64(mark, 1, e);
            // Endorsements keep their MULTIPLA value, since Null falls through the coalesce.
            sqlite3_bind_null(mark, 2);
            sqlite3_step(mark);
            sqlite3_reset(mark);
            // One audit row per endorsement. With eleven endorsements and the policy's row, that
            // makes twelve per iteration.
            logged(client, name, e, policy, "CANCELAMENTO DE ENDOSSO POR RENOVACÂO DE APÓLICE");
        }
        exec("COMMIT");
    }
    for (sqlite3_stmt* q : {document, mark, endorsements, audit})
        sqlite3_finalize(q);
}

}  // namespace vorna::document_bench
