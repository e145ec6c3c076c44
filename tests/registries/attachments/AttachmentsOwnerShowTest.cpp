// "Sair" stores into the owner row as its window showed it, measured against
// the slots this window showed, and the store becomes part of the owner
// window's show.
#include "AttachmentsFixture.h"
#include "support/SecondWorkstation.h"

#include "common/MessageTexts.h"

#include <functional>

namespace vorna::test {
namespace {

// What an owner window holds of its record: the recordset standing on it and
// the show it measures its saves and its deletion against.
struct OwnerShow {
    db::Recordset rows;
    db::ShownRow shown;
};

class AttachmentsOwnerShow : public AttachmentsFixture {
protected:
    // The owner row shown as a record window shows it: its key, its name and
    // its ten paths read, then the show taken.
    OwnerShow showOwner(OwnerKind kind, int32_t key)
    {
        const OwnerTable& t = ownerTable(kind);
        OwnerShow owner{state().MainDatabase.openRecordset(t.table), {}};
        owner.rows.FindFirst(t.keyField + " = " + QString::number(key));
        EXPECT_FALSE(owner.rows.NoMatch());
        (void)owner.rows.field(t.keyField);
        for (int n = 1; n <= 10; ++n)
            (void)owner.rows.field(attachmentField(n));
        owner.shown = owner.rows.shownRow();
        return owner;
    }
    void openWithShow(OwnerKind kind, int32_t key, const db::ShownRow& shown)
    {
        state().handOver.AttachmentOwnerShown = shown;
        openFor(kind, key);
    }
    void elsewhere(const QString& sql)
    {
        SecondWorkstation other(pathOf("VORNA.MDB"));
        other.exec(sql.toUtf8().constData());
    }
    // Another workstation stores a path into one slot of the owner row.
    void storeElsewhere(OwnerKind kind, int32_t key, int n, const QString& path)
    {
        const OwnerTable& t = ownerTable(kind);
        elsewhere(QStringLiteral("UPDATE %1 SET %2 = '%3' WHERE %4 = %5")
                      .arg(t.table, attachmentField(n), path, t.keyField)
                      .arg(key));
    }
    // Another program deletes the owner row and stores another under its code.
    void replaceElsewhere(OwnerKind kind, int32_t key)
    {
        const OwnerTable& t = ownerTable(kind);
        elsewhere(QStringLiteral("DELETE FROM %1 WHERE %2 = %3").arg(t.table, t.keyField).arg(key));
        elsewhere(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (%4, '/outro/registro.pdf')")
                      .arg(t.table, t.keyField, attachmentField(1))
                      .arg(key));
    }
    // As the refusal names the owner: its code and name (a document's client).
    static QString ownerName(OwnerKind kind, int32_t key)
    {
        return QString::number(key) + (kind == OwnerKind::Document ? QString() : QStringLiteral(" - DONO"));
    }
};

// Each case: the owner row with a path in slot 1, shown by its window (or not,
// when its window handed no show over), the attachments window opened, what
// happens elsewhere before and after its slots are shown, and what the user
// does there before "Sair".
struct StoreCase {
    const char* what;
    bool ownerShown;
    std::function<void(int32_t key)> beforeSlots;
    std::function<void(int32_t key)> afterSlots;
    int typedSlot;             // the slot typed into, 0: none
    bool rowFound;             // the load step found the owner row
    std::function<QString(int32_t key)> told;  // the box "Sair" shows; none: no box
    std::vector<QString> storedAfter;  // slots 1 to 3 of the row under the key afterwards ("": Null)
};

class StoreThroughTheShow : public AttachmentsOwnerShow, public ::testing::WithParamInterface<OwnerKind> {};

TEST_P(StoreThroughTheShow, StoresOnlyIntoTheRowShownAsShownAndTellsAnyOtherOutcome)
{
    const OwnerKind kind = GetParam();
    const auto replaced = [this, kind](int32_t key) { replaceElsewhere(kind, key); };
    const auto slot1Elsewhere = [this, kind](int32_t key) { storeElsewhere(kind, key, 1, "/outra/estacao.pdf"); };
    const auto slot2Elsewhere = [this, kind](int32_t key) { storeElsewhere(kind, key, 2, "/outra/estacao.pdf"); };
    const auto slot3Elsewhere = [this, kind](int32_t key) { storeElsewhere(kind, key, 3, "/outra/estacao.pdf"); };
    const auto gone = [](int32_t) { return msg::RecordGone; };
    const auto changed = [kind](int32_t key) {
        return msg::ChangedElsewhere + ownerName(kind, key) + u'\n' + msg::ChangedElsewhereNothingStored;
    };
    const std::vector<StoreCase> cases{
        {"replaced under its code before the slots were shown", true, replaced, {}, 2, false, {},
         {"/outro/registro.pdf", "", ""}},
        {"replaced under its code after the slots were shown", true, {}, replaced, 2, true, gone,
         {"/outro/registro.pdf", "", ""}},
        {"without the owner's show, replaced after the slots were shown", false, {}, replaced, 2, true, gone,
         {"/outro/registro.pdf", "", ""}},
        {"a path stored elsewhere in the slot typed after the slots were shown", true, {}, slot2Elsewhere, 2, true,
         changed, {"/docs/a.pdf", "/outra/estacao.pdf", ""}},
        {"without the owner's show, the same", false, {}, slot2Elsewhere, 2, true, changed,
         {"/docs/a.pdf", "/outra/estacao.pdf", ""}},
        {"a path stored elsewhere in the slot typed before the slots were shown", true, slot2Elsewhere, {}, 2, true,
         {}, {"/docs/a.pdf", "/docs/novo.pdf", ""}},
        {"a path stored elsewhere in another slot after the slots were shown", true, {}, slot3Elsewhere, 2, true,
         {}, {"/docs/a.pdf", "/docs/novo.pdf", "/outra/estacao.pdf"}},
        {"a path stored elsewhere in a slot left as shown", true, {}, slot1Elsewhere, 2, true, {},
         {"/outra/estacao.pdf", "/docs/novo.pdf", ""}},
        {"nothing typed: nothing stored", true, {}, slot1Elsewhere, 0, true, {}, {"/outra/estacao.pdf", "", ""}},
    };
    for (const StoreCase& c : cases) {
        SCOPED_TRACE(c.what);
        dialogs.clear();
        const int32_t key = addOwner(kind, {{1, Variant("/docs/a.pdf")}});
        OwnerShow owner = showOwner(kind, key);
        if (c.beforeSlots)
            c.beforeSlots(key);
        if (c.ownerShown)
            openWithShow(kind, key, owner.shown);
        else
            openFor(kind, key);
        ASSERT_EQ(form().ownerRowFound(), c.rowFound);
        if (c.afterSlots)
            c.afterSlots(key);
        if (c.typedSlot)
            typeInto(slot(c.typedSlot), "/docs/novo.pdf");
        if (c.told)
            dialogs.expectOk(c.told(key));
        leave();

        EXPECT_EQ(dialogs.boxes.size(), c.told ? 1u : 0u);
        EXPECT_EQ(form().state(), ui::Window::State::NotLoaded);
        EXPECT_TRUE(ownerWindow(kind).isEnabled());
        const std::vector<Variant> after = storedSlots(kind, key);
        for (size_t n = 0; n < c.storedAfter.size(); ++n)
            EXPECT_EQ(after[n].isNull() ? QString() : after[n].toString(), c.storedAfter[n]) << "slot " << n + 1;
    }
}

// The owner window's own deletion and save after "Sair" stored into its record:
// what the attachments window stored is part of its show, so neither is
// refused as changed elsewhere.
TEST_P(StoreThroughTheShow, TheOwnerWindowsDeletionAndSaveAfterSairAreNotRefused)
{
    const OwnerKind kind = GetParam();
    const OwnerTable& t = ownerTable(kind);
    for (const bool deletes : {true, false}) {
        SCOPED_TRACE(deletes ? "deletion" : "save");
        const int32_t key = addOwner(kind, {{1, Variant("/docs/a.pdf")}});
        OwnerShow owner = showOwner(kind, key);
        openWithShow(kind, key, owner.shown);
        add("/docs/b.pdf");
        typeInto(slot(1), "/docs/a2.pdf");
        leave();
        ASSERT_TRUE(dialogs.boxes.empty());
        ASSERT_EQ(stored(kind, key, 2).toString(), "/docs/b.pdf");

        if (deletes) {
            EXPECT_NO_THROW(owner.rows.Delete(owner.shown));
            EXPECT_TRUE(findRow(t.table, t.keyField + " = " + QString::number(key)).NoMatch());
        } else {
            EXPECT_NO_THROW({
                owner.rows.Edit(owner.shown);
                owner.rows.setField(attachmentField(3), Variant("/docs/c.pdf"));
                owner.rows.Update();
            });
            const std::vector<Variant> after = storedSlots(kind, key);
            EXPECT_EQ(after[0].toString(), "/docs/a2.pdf");
            EXPECT_EQ(after[1].toString(), "/docs/b.pdf");
            EXPECT_EQ(after[2].toString(), "/docs/c.pdf");
        }
    }
}

// A show handed over by an earlier opening is not taken by the next one,
// whose opener handed none.
TEST_P(StoreThroughTheShow, AShowIsTakenByOneOpeningOnly)
{
    const OwnerKind kind = GetParam();
    const int32_t first = addOwner(kind);
    const int32_t second = addOwner(kind);
    OwnerShow owner = showOwner(kind, first);
    openWithShow(kind, first, owner.shown);
    leave();
    EXPECT_TRUE(state().handOver.AttachmentOwnerShown.isEmpty());
    openFor(kind, second);
    EXPECT_TRUE(form().ownerRowFound());
    add("/docs/segundo.pdf");
    leave();
    EXPECT_EQ(stored(kind, second, 1).toString(), "/docs/segundo.pdf");
    EXPECT_TRUE(stored(kind, first, 1).isNull());
}

// Each opening reads the owner row into a recordset of its own and takes its
// show from that row alone: what an earlier opening showed measures nothing,
// while a change elsewhere since this opening's show refuses "Sair".
TEST_P(StoreThroughTheShow, EachOpeningIsMeasuredAgainstItsOwnShowAlone)
{
    const OwnerKind kind = GetParam();
    const int32_t key = addOwner(kind, {{1, Variant("/docs/um.pdf")}});
    openFor(kind, key);
    leave();
    storeElsewhere(kind, key, 2, "/outra/estacao.pdf");

    openFor(kind, key);
    EXPECT_EQ(slot(2)->text(), "/outra/estacao.pdf");
    typeInto(slot(2), "/docs/novo.pdf");
    leave();
    EXPECT_TRUE(dialogs.boxes.empty());
    EXPECT_EQ(stored(kind, key, 2).toString(), "/docs/novo.pdf");

    openFor(kind, key);
    storeElsewhere(kind, key, 2, "/outra/de-novo.pdf");
    typeInto(slot(2), "/docs/terceiro.pdf");
    dialogs.expectOk(msg::ChangedElsewhere + ownerName(kind, key) + u'\n' + msg::ChangedElsewhereNothingStored);
    leave();
    dialogs.verifyAllTaken();
    EXPECT_EQ(stored(kind, key, 2).toString(), "/outra/de-novo.pdf");
    EXPECT_EQ(stored(kind, key, 1).toString(), "/docs/um.pdf");
}

INSTANTIATE_TEST_SUITE_P(Owners, StoreThroughTheShow,
                         ::testing::Values(OwnerKind::Document, OwnerKind::Client, OwnerKind::Event),
                         [](const auto& info) { return ownerTable(info.param).table.toStdString(); });

}  // namespace
}  // namespace vorna::test
