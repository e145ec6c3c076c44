#pragma once
#include "common/RecordWindowPatternFields.h"
#include "documents/DocumentRecord.h"
#include "documents/DocumentWindowState.h"
#include "documents/instalments/PanelRows.h"
#include "documents/instalments/Recalculation.h"
#include "documents/instalments/ScheduleSeries.h"
#include "documents/instalments/StoredRows.h"
#include "platform/controls/Window.h"
#include "platform/database/Recordset.h"
#include "ui_Form14.h"

#include <QPointer>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class QTimer;

namespace vorna {
class PasswordPanel;
struct GridSearchDesign;
struct AuditRow;
struct RecordStore;
struct StoreFailure;
}  // namespace vorna

namespace vorna::documents {

class BoxReader;
class DocumentFields;
struct MissingInstalmentSource;

// The line of business box's code is no line of RAMOS.
inline const QString NoSuchLine = QStringLiteral("RAMO NAO ENCONTRADO");

// A write the user's rights keep from storing anything.
inline const QString NothingWillChange =
    QStringLiteral("ATENÇÃO: NENHUM DADO SERÁ ALTERADO! SUA SENHA NÃO PERMITE ACESSO A ESTE MÓDULO!");

// The recordsets the document window keeps while it is loaded, one per table,
// each over the whole table as it stood at the opening.
struct DocumentRecordsets {
    // Quotation database.
    db::Recordset COTACAO, COTEXTO;
    // Main database.
    db::Recordset AUTOMOVEL, MULTIRISCO, DOCUMENTOS, DOCUMORTOS, CLIENTES, NAOCLIENTES, OUTROS, GRUPO, SINISTRO, RAMOS,
        LOGUI, TMP, CIAS, ATENDE, PRODUTOR, PARCELAS;
};

// The policy document window: the client row, the header and the observations
// lie inside it; payment, premium, commission, producers and the loose header
// boxes lie outside, reached with Tab only; the co-insurer, insured-object,
// post-sale and instalment panels stay hidden until code shows them.
class Form14 : public ui::DesignedWindow<Ui::Form14> {
    Q_OBJECT
    friend struct ui::TestAccess<Form14>;

public:
    // What the look-up lists keep with each name: the key of the row it came
    // from (CODIGO; XCONPG for attendants) and, for producers, the row's FILIAL.
    static constexpr int KeyRole = Qt::UserRole;
    static constexpr int BranchRole = Qt::UserRole + 1;

    Form14();

    // The window's own values: kept from one opening to the next.
    DocumentWindowState& values() { return values_; }
    // The recordsets of the current opening; only while the window is loaded.
    DocumentRecordsets& recordsets() { return *recordsets_; }
    // The field table over this loading's controls, built at its first use.
    DocumentFields& fieldTable();

    // Returns the window to its empty state (no document shown).
    // With the row about to be shown, the boxes it fills are left to the show.
    void ClearDocumentForm(const db::Recordset* toShow = nullptr);
    // Puts the current row of DOCUMENTOS on the window, under the viewing rules.
    void ShowDocument();
    void FillDocumentLists();
    void DefaultPolicyCost();

    // ---- saving, the password panel, deletion and the header dates ----
    // The header check before a save: false after the first failing check's
    // message, the focus on its box where that box can take it.
    bool ValidateDocumentHeader();
    // Settles premium, commission and producer values in the boxes; a box text
    // that is no number raises the runtime's 13 (the save then stores nothing).
    void RecalculatePremiumAndCommission();
    // The client of an imported quotation: found by CPF or added to CLIENTES,
    // its code put into Text9. Nothing without an import.
    void GRAVCLI();
    // The insured objects and instalment rows of the document numbered in Text1
    // (branch in Text23). Callers run them inside their own transaction.
    void DeleteInsuredObjects();
    void DeleteDocumentInstalments();
    // The password panel's openers: stores the action (1 delete, 2 commission
    // %, 3 settlements, 4 producer, 7 instalment count), places the panel (Top
    // 3630 for a deletion, 4740 otherwise), empties and focuses Text12. The
    // commission %, instalment count and producer code boxes call it when a
    // stored document's value changed, leaving the new value in the box.
    void OpenPasswordPanel(int action);

    // ---- the instalment recalculation chain (Form14InstalmentPanel*.cpp) ----
    // Reloads the stored instalments, or opens the panel for a document with
    // none, and works out what is still open per instalment. A count outside
    // 1 to 12 or an amount that does not read raises before anything changes.
    void RecalculateInstalments();
    void LoadInstalmentGrid();
    void OpenInstalmentPanel();
    void FillInstalmentGridFromRamo();
    // Adds the rows of instalments 1 to 12 the shown document lacks, made of
    // its header as the show read it, all or none in one transaction; a
    // document gone or changed elsewhere since, or a write refused, gets no
    // row and its box.
    void RegenerateMissingInstalments();

    // ---- insured items, the client-name list and TMP (Form14Items.cpp, Form14ItemListing.cpp,
    // Form14WorkTables.cpp); the copiers' loop is in InsuredItemCopiers.h ----
    void GRAV311();
    void GRAV311C();
    void GRAV611();
    void GRAV711();
    void GRAV711C();
    void ListInsuredObjects();
    void FillClientNameList();
    void ClearTempTable();
    static void EmptyProcedure(Variant&, Variant&, Variant&, Variant&) {}

protected:
    void connectControls() override;
    void Form_Load() override;
    void Form_Unload() override;

private:
    // Opens every table of the window; false, after a box naming the table or
    // database that failed, when one cannot be opened.
    bool OpenDocumentRecordsets();
    void PositionOnReturnedDocument();
    // The show itself; ShowDocument answers its engine errors.
    void ShowDocumentRow();
    void paintDesignColours();

    void Command3D1_Click();  // "Limpar"
    void Command3D5_Click();  // "Sair"
    void Combo1_Click();
    void Timer1_Timer();

    // ---- saving, the password panel, deletion and the header dates ----
    void connectSaveAndDeletion();
    void Command3D2_Click();  // "Avançar e Gravar"
    void Command3D3_Click();  // "Excluir"
    void Text12_LostFocus();
    void MaskEdBox8_LostFocus();
    void MaskEdBox9_LostFocus();
    void MaskEdBox61_LostFocus();
    void ProducerName_GotFocus(int slot);
    void ProducerName_LostFocus(int slot);
    bool SaveNewDocument();
    bool SaveStoredDocument();
    void takeShowOfAddedDocument(const Variant& number);
    // The shown document's row found again by Text1 and Text23; false when
    // no row has that number and branch.
    bool FindShownDocument();
    void DeleteShownDocument();
    void PutBackPendingChange(int action);
    void PutBackProducers();
    // Puts a computation's rows on the instalment panel.
    void applyPanelRows(const instalments::PanelRows& rows);
    // What the panel's percentages are worked out from: the payment form, the
    // count and the commission percentage through `read`, the percentages of
    // the line current in RAMOS.
    instalments::ScheduleInputs percentageInputs(const BoxReader& read, const Variant& producerShareSum);
    // The percentages an opening of the panel would keep out of sight of a
    // user the window masks commission figures from, were it opened now, each
    // box taken through `read`; nullopt when RAMOS has no line of the code.
    std::optional<MaskedPanelPercentages> percentagesOfAnOpeningNow(const BoxReader& read);
    // The window's PARCELAS recordset requeried: the rows as they stand now,
    // other workstations' included.
    db::Recordset& instalmentRowsAsTheyStand();
    // A document's stored instalment rows as they stand (readInstalmentRun on
    // PARCELAS requeried), with the bookmark of each to write it back.
    DocumentInstalments readDocumentInstalments(int32_t document);
    // The boxes the recalculation reads, through `read`; a box that does not
    // read raises.
    instalments::RecalculationInputs recalculationInputs(const BoxReader& read);
    // Before a stored document's rows are written: the working series worked
    // out again from its rows as they stand and the amounts `read` reads (a
    // writer's: the header's).
    void seriesForShownDocument(int32_t document, const std::vector<instalments::StoredInstalment>& rows,
                                const BoxReader& read);
    // One row of RegenerateMissingInstalments: instalment `number`, due on
    // `dueDate` (Null: no dates), made of `header` alone.
    void AddMissingInstalment(const MissingInstalmentSource& header, int32_t number, const Variant& dueDate);
    QString keptProducerName(int slot) const;
    void ClosePasswordPanel();
    // Header look-ups: policy number entry, client and insurer look-ups, the
    // finders, the name-to-code lists, the result-grid pick and the co-insurer
    // panel (Form14PolicyNumber.cpp ... Form14Coinsurers.cpp).
    // Boxes outside reach, disabled for good; only code calls their handlers.
    void Text30_LostFocus();
    void Text23_LostFocus();
    void connectHeaderLookups();
    void Text2_LostFocus();
    void Text9_LostFocus();
    void Command5_Click();
    void List9_Click();
    void Command6_Click();
    // False when the code is unknown: the focus goes back into the box.
    bool Text7_LostFocus();
    bool Text11_LostFocus();
    void Text1_LostFocus();
    void Combo3_Click();
    void Combo4_Click();
    void Combo5_Click();
    void Combo5_GotFocus();
    void Combo6_Click();
    void Combo8_Click();
    void Combo9_Click();
    void Combo10_Click();
    void Combo14_Click();
    void Combo18_Click();
    void Combo19_Click();
    void MSFlexGrid1_Click();
    void Command1_Click();
    void Command2_Click();
    // The client row's boxes and branch values from the current CLIENTES row.
    void PutClientBranch();
    // The policy's terms from the current DOCUMENTOS row into an endorsement's
    // header; the commission boxes read "0" where the show would hide them.
    void CopyPolicyTerms();
    // Owner of the current DOCUMENTOS row by its first producer, and the
    // viewing rules for it: false after the refusal's box.
    Variant OwnerOfCurrentDocument();
    bool ViewingRulesAllow(const Variant& owner);
    // Field entry: the line of business, premium, commission and producer
    // boxes, the key filters, select-on-focus and the date checks.
    void connectFieldEntry();
    bool Text4_LostFocus();
    void MaskEdBox1_LostFocus();
    void MaskEdBox3_GotFocus();
    void MaskEdBox4_GotFocus();
    void Text20_GotFocus();
    bool Text20_LostFocus();
    void MaskEdBox10_LostFocus();
    void MaskEdBox6_GotFocus();
    void MaskEdBox6_LostFocus();
    // Producer slots 1 to 5 (Text18, Text25, Text26, Text32, Text33).
    void ProducerCode_GotFocus(int slot);
    void ProducerCode_LostFocus(int slot);
    void Text18_GotFocus() { ProducerCode_GotFocus(1); }
    void Text18_LostFocus() { ProducerCode_LostFocus(1); }
    void Text25_GotFocus() { ProducerCode_GotFocus(2); }
    void Text25_LostFocus() { ProducerCode_LostFocus(2); }
    void Text26_GotFocus() { ProducerCode_GotFocus(3); }
    void Text26_LostFocus() { ProducerCode_LostFocus(3); }
    void Text32_GotFocus() { ProducerCode_GotFocus(4); }
    void Text32_LostFocus() { ProducerCode_LostFocus(4); }
    void Text33_GotFocus() { ProducerCode_GotFocus(5); }
    void Text33_LostFocus() { ProducerCode_LostFocus(5); }

    DocumentWindowState values_;
    // The shown document's row as the show read it: its save writes only what
    // the window changed since, and every routine writing from the window
    // finds it again through it (Form14ShownWrites.cpp).
    db::ShownRow shownDocument_;
    // The instalment rows of a document as the show or the panel's reload
    // read them: a schedule is written only over rows still as they were.
    struct LoadedInstalments {
        std::optional<int32_t> document;
        DocumentInstalments run;
    } loadedInstalments_;
    // "number - client name" of the shown document, as a refusal names it.
    QString shownRecordName_;
    record::ShownBoxes shownBoxes_;  // the header's boxes right after the show
    ui::WhileLoaded<DocumentRecordsets> recordsets_;
    ui::WhileLoaded<DocumentFields> fields_;
    QPointer<QTimer> Timer1;                 // one of the controls
    QPointer<PasswordPanel> passwordPanel_;  // one of the controls

    // ---- writes from the show (Form14ShownWrites.cpp) ----
    // Inside the caller's write transaction: the shown document made current
    // again as stored, still the row shown, holding `fields` as shown (every
    // field the show read when `fields` is empty; the window's own stored
    // writes count as shown), and the document the number box names; 3167
    // when it is gone or the box names another, 3197 when a measured field
    // was changed elsewhere.
    void requireShownDocument(const QStringList& fields);
    // A write from the show that stored nothing because the document was
    // changed or deleted elsewhere: told by that cause, naming the document
    // `name` ("number - client"; the window's show by default), and, while
    // the window shows it, the window shows it as it is stored now (cleared
    // when it is gone). False for any other failure, which the caller tells
    // with tellWriteFailure.
    bool tellChangedOrGone(const EngineError& failure);
    bool tellChangedOrGone(const EngineError& failure, const QString& name, bool windowShowsIt);
    // How the window tells any other failure of a write, the one way for
    // every routine: by its cause where `byCause` has one (a value a field
    // refused names the field, as the record windows do; a document gone is
    // not found), otherwise by the write-failure box with the engine's own
    // text and number.
    static void tellWriteFailure(const EngineError& failure);
    static void tellWriteFailure(const EngineError& failure, StoreFailure byCause);
    // storeRecord, a failure told by tellWriteFailure with the store's own
    // texts once the transaction is over.
    static std::optional<Variant> storeOrTell(RecordStore store, const std::function<bool(db::Recordset&)>& write,
                                              const std::function<AuditRow(const Variant& key)>& auditRow);
    // The shown document shown again as it is stored now; the window cleared
    // when it is gone.
    void showAsStored();
    // The window cleared with the buttons that act on a shown document off.
    void ClearWithNothingShown();
    // Throws 3197 unless the document's rows as they stand are those the
    // show or the panel's reload read.
    void requireInstalmentsAsLoaded(int32_t document, const DocumentInstalments& standing) const;
    // An item copier's writes, inside one transaction with the check that
    // the document in the number box is the one shown, holding as shown the
    // fields of `targetBoxes`, the header boxes the copier takes its target
    // from. Any failure stores nothing and is told.
    void copyItemsToShownDocument(const std::vector<const QWidget*>& targetBoxes, const std::function<void()>& copy);
    // The header fields a schedule is computed from: those of the boxes the
    // completion step, the writers and the recalculation read (ScheduleBoxes.h).
    QStringList scheduleFields();

    // ---- routines other code runs (Form14Outside.cpp, Form14Renewal.cpp, Form14InstalmentWriters.cpp) ----
public:
    // The first twelve instalments of document InstalmentDeleteLimit into the
    // certificate hand-over lists.
    void LoadInstalmentsForCertificate();
    // Moves the shown document, found again by its show, into DOCUMORTOS
    // with every instalment row of it deleted, on the archive row the caller
    // began. With the number box blank nothing is moved, the archive row is
    // dropped, and the answer is true all the same; false after the box
    // telling why nothing was moved.
    bool ArchiveDocument();
    // The load step's branch for caller code 1614: renews the document
    // SettlementDocumentNumber hands over and prepares its successor.
    void RenewHandedOverDocument();
    // Marks every endorsement of the policy in Text13 renewed, with an audit
    // row each; the caller holds the transaction.
    void CancelEndorsementsOnRenewal();
    // The writers of a document's twelve PARCELAS rows; each stores all its
    // rows or none.
    void ZeroEmptyCommissionColumn();
    void ZeroEmptyRepasseColumn();
    void InsertDocumentInstalments();
    void WriteNewInstalments();
    void PrepareInstalmentArrays();
    void RewriteStoredInstalments();
    void UpdateInstalmentsSameCount();

private:
    // Searches and result grid, navigation, hover captions, the portal and
    // "Anexos", the buttons outside the window and the status list.
    void Command3D4_Click();   // "Consultar": by number, or the client's documents by name
    void Command3D18_Click();  // policies whose number contains Text2
    void Command3D27_Click();  // documents of any type whose policy number contains Text2
    void Command3D29_Click();  // documents whose pending matters contain Text34
    void Command3D8_Click();   // "Primeiro"
    void Command3D9_Click();   // "Anterior"
    void Command3D6_Click();   // "Próximo"
    void Command3D7_Click();   // "Último"
    void Command3D10_Click();  // the insurer's broker portal
    void Command3D13_Click();  // "Anexos"
    void Command3D11_Click();  // "Arquivo Morto"
    void Command3D14_Click();  // "Relatórios"
    void Command3D15_Click();  // "Emissões e Certificados"
    void Command3D20_Click();  // "Baixas de Comissões"
    void Command3D22_Click();  // "Pós Venda"
    void Command3D24_Click();  // "Sinistro na Apólice"
    void Command3_Click();     // the claims button
    void Combo1_LostFocus();
    void connectSearchesAndToolbar();
    void configureHoverCaptions();
    bool listDocuments(GridSearchDesign design);
    void settlementHandOver();
    QPointer<PasswordPanel> settlementPanel_;
    // The post-sale panel Frame3D15.
    void connectPostSale();
    void MaskEdBox74_LostFocus();
    void Command4_Click();     // "Retornar"
    void Command3D28_Click();  // "Criar Endossos Sequenciais"
    void Command3D16_Click();  // "Renovar"
    // PROPOSTA of the document whose values the post-sale panel loaded, its
    // show (the window's, so that the panel's store becomes part of it) and
    // its name for a refusal.
    std::optional<int32_t> postSaleDocument_;
    db::ShownRow postSaleShown_;
    QString postSaleName_;
    // The status list was changed by hand since the document was shown.
    bool statusPickedSinceShow_ = false;

    // The instalment panel's "Finaliza Gravação" (Form14InstalmentPanel.cpp).
    void Command3D17_Click();  // "Finaliza Gravação"
    void Command3D17_MouseMove();
    void Frame3D16_MouseMove();
    void writeNewSchedule(bool fixedRules);
    // The number box Text1 read as a document number (DocumentNumberIn):
    // nothing for any text but a whole number a document can have. Every
    // routine reads the box through it.
    std::optional<int32_t> shownNumber() const;
    // The same; any other text raises 13.
    int32_t documentNumber() const;
    // The same as a value (an audit row's DOCUMENTO, a hand-over): Null when
    // the box names none.
    Variant auditDocumentNumber() const;
    void finishStoredDocument();
    void openItemWindow(bool newDocument);
    // SaveMode when it was set for the document in Text1, else 0: a mode
    // never reaches another document shown since.
    int32_t saveModeOfShownDocument() const;
    // How the writers read the schedule's header boxes (ScheduleBoxes.h):
    // each box, when it is read, measured against the field it shows in the
    // shown document as stored, found again as shown (3167, 3197). A box that
    // shows the field reads as it stands, but an amount, shown cents aside,
    // reads as the header holds it (amountAsStored); a commission figure the
    // window masks from its user reads as stored, whatever the box holds; any
    // other box (an amount box holding no number included) raises
    // instalments::AmountNotStored naming it. The count, the settlement date
    // and the spreading box are not measured: they read as typed. Read inside
    // the writer's transaction, what was measured holds until it commits.
    BoxReader storedHeaderReader();
    std::optional<QString> measuredAgainstStored(const QWidget* box);
    // How the panel's opener reads them: as they stand, but for a commission
    // figure the window masks from its user, which reads as stored (found
    // again as shown), as the writers read it, so that the panel's
    // percentages are of the rate and shares the finish divides by.
    BoxReader masksReadAsStored();
    // The stored amount of the field the box shows, as text; a rate of 0 as
    // the divisor the panel's opener left for it.
    QString amountAsStored(const QWidget* box, const Variant& stored, bool masked);
    void prepareInstalmentArrays(const BoxReader& read);
    void rewriteStoredRows(const BoxReader& read, const DocumentInstalments& stored);
    // Form14Endorsements.cpp
    void CreateSequentialEndorsements();
    void InsertEndorsementInstalments();

    // The quotation import (Form14Import.cpp).
    void Text27_LostFocus();
    void connectQuotationImport();
    void importProspect(const db::Recordset& prospect);
    void importChosenOffer(const QString& number);
};

}  // namespace vorna::documents
