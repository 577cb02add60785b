#pragma once

#include <variant>

#include "masterdata/MasterRecords.h"
#include "widgets/ui/qzEdit.h"

// An edit box that holds the record a picker chose: a ware class, a ware, a supplier or a
// client. Reading gives a copy of the held record of that kind, or an empty record (Id 0, texts
// empty, variants Null) when none of that kind is held; writing replaces the held record and
// leaves the text to the caller; Clear empties the text and drops the record.
class TPickEdit : public TqzEdit {
    Q_OBJECT
public:
    explicit TPickEdit(QWidget* parent = nullptr);

    RWareCata WareCata() const;
    void SetWareCata(const RWareCata& record);
    RWare Ware() const;
    void SetWare(const RWare& record);
    RSupplier Supplier() const;
    void SetSupplier(const RSupplier& record);
    RClient Client() const;
    void SetClient(const RClient& record);

    bool HasRecord() const { return !std::holds_alternative<std::monostate>(held_); }
    void Clear();

private:
    // Suppliers and clients share one record type; the wrappers keep them apart.
    struct HeldSupplier {
        RSupplier Record;
    };
    struct HeldClient {
        RClient Record;
    };
    std::variant<std::monostate, RWareCata, RWare, HeldSupplier, HeldClient> held_;
};
