/*
 * Keeps the one record a picker chose in a variant. Each setter replaces whatever was held, and
 * each getter copies its own alternative out with get_if, so asking for a different kind than the
 * last one set gives a default record.
 */
#include "masterdata/ui/PickEdit.h"

TPickEdit::TPickEdit(QWidget* parent) : TqzEdit(parent) {}

RWareCata TPickEdit::WareCata() const {
    const auto* held = std::get_if<RWareCata>(&held_);
    return held ? *held : RWareCata();
}

void TPickEdit::SetWareCata(const RWareCata& record) {
    held_ = record;
}

RWare TPickEdit::Ware() const {
    const auto* held = std::get_if<RWare>(&held_);
    return held ? *held : RWare();
}

void TPickEdit::SetWare(const RWare& record) {
    held_ = record;
}

RSupplier TPickEdit::Supplier() const {
    const auto* held = std::get_if<HeldSupplier>(&held_);
    return held ? held->Record : RSupplier();
}

void TPickEdit::SetSupplier(const RSupplier& record) {
    held_ = HeldSupplier{record};
}

RClient TPickEdit::Client() const {
    const auto* held = std::get_if<HeldClient>(&held_);
    return held ? held->Record : RClient();
}

void TPickEdit::SetClient(const RClient& record) {
    held_ = HeldClient{record};
}

void TPickEdit::Clear() {
    clear();
    // Resetting to monostate makes HasRecord return false.
    held_ = std::monostate();
}
