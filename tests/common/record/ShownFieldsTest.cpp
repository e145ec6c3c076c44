// What a record window's show holds, with another workstation on the file: the
// fields its boxes display for the row shown, those it fills by its own steps
// included from the first show on, and no field its recordset read for an
// earlier row or for another routine.
#include "RecordWindowFixture.h"

#include "common/RecordBinding.h"
#include "common/RecordButtons.h"

namespace vorna::test {
namespace {

// A register with a box of the window's own (CONTATO, shown by the filled hook
// and written by its save step, as the client window does with its lists).
class OwnBoxWindow : public ui::Window {
public:
    ui::TextBox* Text1 = nullptr;  // code
    ui::TextBox* Text2 = nullptr;  // name
    ui::TextBox* Text3 = nullptr;  // contact, the window's own box
    ui::PictureButton* Command3D3 = nullptr;
    ui::WhileLoaded<RecordBinding> binding;
    ui::WhileLoaded<RecordButtons> buttons;

    void save()
    {
        buttons->store(false, [this](db::Recordset& rs) {
            binding->standOnShownRow();
            binding->editShownRow();
            binding->putFields(rs);
            if (binding->writes(Text3))
                rs.setField("CONTATO", Variant(Text3->text()));
            rs.Update();
            return true;
        });
    }
    void remove()
    {
        binding->standOnShownRow();
        buttons->deleteStandingRecord();
    }

protected:
    void buildControls() override
    {
        resize(400, 200);
        ControlLine place;
        place(Text1 = new ui::TextBox(this), "Text1");
        place(Text2 = new ui::TextBox(this), "Text2");
        place(Text3 = new ui::TextBox(this), "Text3");
        place(Command3D3 = new ui::PictureButton(this), "Command3D3");
        Command3D3->setEnabled(false);
    }

    void Form_Load() override
    {
        RecordBindingDesign insurers;
        insurers.table = "CIAS";
        insurers.keyField = "CODIGO";
        insurers.codeBox = Text1;
        insurers.nameBox = Text2;
        insurers.fields = {record::always("CODIGO", Text1), record::always("NOME", Text2)};
        insurers.otherBoxes = {{Text3, "CONTATO", "Contatos"}};
        insurers.hooks.cleared = [this] { Text3->clear(); };
        insurers.hooks.filled = [this] { Text3->setText(record::shownText(binding->recordset().field("CONTATO"))); };
        RecordBinding& b = ownUntilUnload(binding, std::make_unique<RecordBinding>(std::move(insurers)));
        RecordButtonsDesign design;
        design.shownButton = Command3D3;
        design.navigation = NavigationKind::Silent;
        ownUntilUnload(buttons, std::make_unique<RecordButtons>(b, std::move(design)));
    }
};

enum class Route {
    FirstShow,  // the window's first show
    LaterShow,  // a show after a routine read another field of an earlier row
};
enum class Action { SaveName, SaveContact, Delete };

struct ShowCase {
    const char* what;
    Route route;
    const char* changedElsewhere;  // a field of the shown row another workstation changes
    bool refused;
    Action action;
};

const ShowCase ShowCases[] = {
    {"own box typed over a change elsewhere on the first show", Route::FirstShow, "CONTATO", true, Action::SaveContact},
    {"own box changed elsewhere before a deletion on the first show", Route::FirstShow, "CONTATO", true,
     Action::Delete},
    {"own box typed over a change elsewhere on a later show", Route::LaterShow, "CONTATO", true, Action::SaveContact},
    {"own box changed elsewhere before a deletion on a later show", Route::LaterShow, "CONTATO", true, Action::Delete},
    {"bound box typed over a change elsewhere", Route::LaterShow, "NOME", true, Action::SaveName},
    {"bound box changed elsewhere before a deletion", Route::FirstShow, "NOME", true, Action::Delete},
    {"a field not shown, changed elsewhere before a save", Route::FirstShow, "TELEFONES", false, Action::SaveContact},
    {"a field not shown, changed elsewhere before a deletion", Route::FirstShow, "TELEFONES", false, Action::Delete},
    {"a field read only for an earlier row, changed elsewhere before a deletion", Route::LaterShow, "TELEFONES", false,
     Action::Delete},
    {"a field read only for an earlier row, changed elsewhere before a save", Route::LaterShow, "TELEFONES", false,
     Action::SaveName},
};

class ShownFieldsTest : public RecordWindowFixture {
protected:
    void TearDown() override
    {
        delete window_;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        RecordWindowFixture::TearDown();
    }

    OwnBoxWindow& openWindow()
    {
        window_ = new OwnBoxWindow;
        showActive(*window_);
        return *window_;
    }

    OwnBoxWindow* window_ = nullptr;
};

TEST_F(ShownFieldsTest, AShowIsTheFieldsItsBoxesDisplayForTheRowShown)
{
    for (const ShowCase& c : ShowCases) {
        SCOPED_TRACE(c.what);
        Fields first{{"CODIGO", 1}, {"NOME", "ALFA"}, {"CONTATO", "ANA"}, {"TELEFONES", "111"}};
        Fields second{{"CODIGO", 2}, {"NOME", "BETA"}, {"CONTATO", "BIA"}, {"TELEFONES", "222"}};
        addRow("CIAS", first);
        addRow("CIAS", second);
        OwnBoxWindow& w = openWindow();
        w.buttons->FirstClick();
        int code = 1;
        if (c.route == Route::LaterShow) {
            // Another routine of the window reads a field of this row that no box shows.
            w.binding->recordset().field("TELEFONES");
            w.buttons->NextClick();
            code = 2;
        }
        ASSERT_EQ(text(w.Text1), QString::number(code));
        const QString shownName = text(w.Text2);
        const QString where = QStringLiteral(" WHERE CODIGO = %1").arg(code);
        SecondWorkstation other(pathOf("VORNA.MDB"));
        other.exec(("UPDATE CIAS SET " + QString(c.changedElsewhere) + " = 'ELSEWHERE'" + where).toUtf8().constData());

        const QString told =
            msg::ChangedElsewhere + QString::number(code) + " - %1\n" + msg::ChangedElsewhereNothingStored;
        const char* typedField = c.action == Action::SaveName ? "NOME" : "CONTATO";
        switch (c.action) {
        case Action::SaveName:
        case Action::SaveContact:
            type(c.action == Action::SaveName ? w.Text2 : w.Text3, "TYPED");
            if (c.refused)
                dialogs.expectOk(told.arg(c.action == Action::SaveName ? "TYPED" : shownName));
            w.save();
            break;
        case Action::Delete:
            if (c.refused)
                dialogs.expectOk(told.arg(shownName));
            w.remove();
            break;
        }
        dialogs.verifyAllTaken();

        db::Recordset stored = findRow("CIAS", "CODIGO = " + QString::number(code));
        if (c.action == Action::Delete) {
            EXPECT_EQ(stored.NoMatch(), !c.refused) << "deleted";
        } else {
            ASSERT_FALSE(stored.NoMatch());
            const Fields& before = code == 1 ? first : second;
            const auto storedBefore = [&before](const char* field) {
                for (const auto& [name, value] : before)
                    if (name == field)
                        return value.toString();
                return QString();
            };
            if (QString(c.changedElsewhere) != typedField) {
                EXPECT_EQ(stored.field(typedField).toString(), c.refused ? storedBefore(typedField) : "TYPED");
            }
        }
        if (!stored.NoMatch()) {
            EXPECT_EQ(stored.field(c.changedElsewhere).toString(), "ELSEWHERE") << "the change elsewhere stays";
        }

        delete window_;
        window_ = nullptr;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        other.exec("DELETE FROM CIAS");
    }
}

}  // namespace
}  // namespace vorna::test
