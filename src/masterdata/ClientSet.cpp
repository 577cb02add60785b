/*
 * Clients and suppliers are kept in two tables with the same columns, so one set class,
 * TPartnerSet, builds the fields and the column-to-member map for both. TClientSet and
 * TSupplierSet supply only their table's select statements and captions. Their static Save and
 * Remove go through MasterRows with the table's statements. A record whose Id is 0 is inserted
 * under a new key, and any other Id is updated. The free functions at the end pick the client or
 * the supplier version by TPartnerKind.
 */
#include "masterdata/ClientSet.h"

#include "data/Captions.h"
#include "data/WhereText.h"

namespace {

// Built once, on the first call, as a function-local static. Parameters are bound by name, so Id
// can come last in the insert even though Params appends it after the text columns.
const TMasterSql& ClientSql() {
    static const TMasterSql sql = {
        QStringLiteral("client"),
        QStringLiteral(
            "insert into client( Name, LookId, TaxId, LawMan, Bank, BankId, Linkman, "
            "Tel, Fax, Addr, Zip, Url, Email,[Note], Id)values(:Name,:LookId,:TaxId,"
            ":LawMan,:Bank,:BankId,:Linkman,:Tel,:Fax,:Addr,:Zip,:Url,:Email,:Note,:Id)"),
        QStringLiteral("update client set Name=:Name,LookId=:LookId,TaxId=:TaxId,Lawman=:Lawman,"
                       "Bank=:Bank,BankId=:BankId,Linkman=:Linkman,Tel=:Tel,Fax=:Fax,Addr=:Addr,"
                       "Zip=:Zip,Url=:Url,Email=:Email,[Note]=:Note where Id=:Id"),
        QStringLiteral("delete from client where Id=:Id")};
    return sql;
}

const TMasterSql& SupplierSql() {
    static const TMasterSql sql = {
        QStringLiteral("supplier"),
        QStringLiteral("insert into supplier(Name,LookId,TaxId, LawMan,Bank,BankId,Linkman,Tel,"
                       "Fax,Addr,Zip,Url,Email,[Note],Id)values(:Name,:LookId,:TaxId,:LawMan,"
                       ":Bank,:BankId,:Linkman,:Tel,:Fax,:Addr,:Zip,:Url,:Email,:Note,:Id)"),
        QStringLiteral("update supplier set Name=:Name,LookId=:LookId,TaxId=:TaxId,Lawman=:Lawman,"
                       "Bank=:Bank,BankId=:BankId,Linkman=:Linkman,Tel=:Tel,Fax=:Fax,Addr=:Addr,"
                       "Zip=:Zip,Url=:Url,Email=:Email,[Note]=:Note where Id=:Id"),
        QStringLiteral("delete from supplier where Id=:Id")};
    return sql;
}

// Read from AppCaptions on each call, that is, when a client set is constructed. The order must
// match the caption indexes 0 to 13 used by the TPartnerSet constructor.
QStringList ClientCaptions() {
    const TCaptions& c = AppCaptions();
    return {c.ClientLookId, c.ClientName, c.ClientLinkman, c.ClientTel,   c.ClientFax,
            c.ClientAddr,   c.ClientZip,  c.ClientUrl,     c.ClientEmail, c.ClientLawman,
            c.ClientTaxId,  c.ClientBank, c.ClientBankId,  c.ClientNote};
}

// Fixed literal captions, in the same index order as the client captions.
QStringList SupplierCaptions() {
    return {QStringLiteral("助查码"),   QStringLiteral("单位名称"), QStringLiteral("联系人"),
            QStringLiteral("联系电话"), QStringLiteral("传真号码"), QStringLiteral("联系地址"),
            QStringLiteral("邮编"),     QStringLiteral("网址"),     QStringLiteral("电子信箱"),
            QStringLiteral("法人代表"), QStringLiteral("税号"),     QStringLiteral("开户银行"),
            QStringLiteral("银行帐号"), QStringLiteral("备注")};
}

}  // namespace

// One list pairs each column name with its RClient member. It feeds both Params in Save and the
// GetRecord/PutRecord copies, so a column added here is written, read and copied in one place.
const QList<TTextColumn<RClient>>& TPartnerSet::Columns() {
    static const QList<TTextColumn<RClient>> columns = {
        {"Name", &RClient::Name},       {"LookId", &RClient::LookId}, {"TaxId", &RClient::TaxId},
        {"Lawman", &RClient::Lawman},   {"Bank", &RClient::Bank},     {"BankId", &RClient::BankId},
        {"Linkman", &RClient::Linkman}, {"Tel", &RClient::Tel},       {"Fax", &RClient::Fax},
        {"Addr", &RClient::Addr},       {"Zip", &RClient::Zip},       {"Url", &RClient::Url},
        {"Email", &RClient::Email},     {"Note", &RClient::Note}};
    return columns;
}

// The order of the AddField calls is the field order of the set. The captions list must hold at
// least 14 entries, because indexes 0 to 13 are read.
TPartnerSet::TPartnerSet(TDatabase* database, QObject* parent, const QString& openSql,
                         const QString& byIdSql, const QStringList& captions)
    : TMasterSet(database, parent, openSql, byIdSql, Columns()) {
    // Adds a visible text field of the given size whose caption is taken from the captions list at
    // the given index.
    auto text = [&](const char* name, int size, int caption) {
        return AddField(TFieldKind::Text, QLatin1String(name), size, true, captions[caption]);
    };
    // Id is a hidden integer field with no caption.
    IdFld = AddField(TFieldKind::Integer, QStringLiteral("Id"), -1, false);
    LookIdFld = text("LookId", 20, 0);
    NameFld = text("Name", 50, 1);
    LinkmanFld = text("Linkman", 30, 2);
    TelFld = text("Tel", 50, 3);
    FaxFld = text("Fax", 50, 4);
    AddrFld = text("Addr", 50, 5);
    ZipFld = text("Zip", 6, 6);
    UrlFld = text("Url", 50, 7);
    EmailFld = text("Email", 50, 8);
    LawmanFld = text("Lawman", 20, 9);
    TaxIdFld = text("TaxId", 30, 10);
    BankFld = text("Bank", 50, 11);
    BankIdFld = text("BankId", 30, 12);
    // Note is a memo rather than a sized text, and it is added hidden even though it is given
    // caption 13.
    NoteFld = AddField(TFieldKind::Memo, QStringLiteral("Note"), -1, false, captions[13]);
}

// Client rows are opened ordered by Id.
TClientSet::TClientSet(TDatabase* database, QObject* parent)
    : TPartnerSet(database, parent, QStringLiteral("select * from client order by Id"),
                  QStringLiteral("select * from client where Id=:Id"), ClientCaptions()) {}

// An Id of 0 selects insert. On success MasterRows::Save writes the new key back into record.Id.
// On failure the Id is left unchanged.
bool TClientSet::Save(RClient& record, TDatabase& db) {
    return MasterRows::Save(db, ClientSql(), record.Id == 0, record.Id, Params(record, Columns()));
}

// True only when exactly one client row was deleted.
bool TClientSet::Remove(int id, TDatabase& db) {
    return MasterRows::Remove(db, ClientSql(), id);
}

// This open statement has no order by, so supplier rows come in whatever order the database
// returns them.
TSupplierSet::TSupplierSet(TDatabase* database, QObject* parent)
    : TPartnerSet(database, parent, QStringLiteral("select * from supplier"),
                  QStringLiteral("select * from supplier where Id=:Id"), SupplierCaptions()) {}

bool TSupplierSet::Save(RSupplier& record, TDatabase& db) {
    return MasterRows::Save(db, SupplierSql(), record.Id == 0, record.Id,
                            Params(record, Columns()));
}

bool TSupplierSet::Remove(int id, TDatabase& db) {
    return MasterRows::Remove(db, SupplierSql(), id);
}

// Builds a single contains condition on fieldName, through the client-side filter builder.
QString TPartnerSet::SearchFilter(const QString& fieldName, const QString& text) {
    return TWhereText::ClientFilter().AddContains(fieldName, text).Text();
}

// The four contains conditions are joined with " or ". For the text "ab", a row matches when any
// one of LookId, Name, Linkman or Tel contains "ab".
QString TPartnerSet::AnyFieldFilter(const QString& text) {
    TWhereText where = TWhereText::ClientFilter(QStringLiteral(" or "));
    for (const char* field : {"LookId", "Name", "Linkman", "Tel"})
        where.AddContains(QLatin1String(field), text);
    return where.Text();
}

// Any kind other than Client yields a supplier set. The object is created with new, and parent
// becomes its QObject parent.
TPartnerSet* NewPartnerSet(TPartnerKind kind, TDatabase* database, QObject* parent) {
    if (kind == TPartnerKind::Client)
        return new TClientSet(database, parent);
    return new TSupplierSet(database, parent);
}

// Dispatches to the client or supplier static Save. Any kind other than Client goes to the
// supplier table.
bool SavePartner(TPartnerKind kind, RClient& record, TDatabase& db) {
    return kind == TPartnerKind::Client ? TClientSet::Save(record, db)
                                        : TSupplierSet::Save(record, db);
}

bool RemovePartner(TPartnerKind kind, int id, TDatabase& db) {
    return kind == TPartnerKind::Client ? TClientSet::Remove(id, db) : TSupplierSet::Remove(id, db);
}
