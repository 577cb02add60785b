/*
 * Fills the in-memory settings at start-up: the company record first, then every caption variable
 * from its own key's string, then the stock, search and ware options from the two key-value
 * stores, and the number formats last from keys 6 and 7.
 */
#include "data/LoadAppSettings.h"

#include "data/AppSettings.h"
#include "data/Captions.h"
#include "data/Company.h"
#include "data/KeyValue.h"
#include "data/KeyValue2.h"
#include "data/NumberFormats.h"

void LoadAppSettings() {
    AppCompany().LoadCompany();
    const TKeyValue& kv = AppKeyValue();
    TCaptions& captions = AppCaptions();
    int count = 0;
    // Keys reports the length of its list through count; each caption is overwritten, with
    // QString() passed as the default.
    const int* keys = TCaptions::Keys(&count);
    for (int i = 0; i < count; ++i)
        *captions.ForKey(keys[i]) = kv.GetStr(keys[i], QString());
    TAppSettings& settings = AppSettings();
    settings.NegativeStockControl = kv.GetInt(15, 0);
    TKeyValue2& kv2 = AppKeyValue2();
    settings.SupplierSearchIndex = kv2.ReadInt(37);
    settings.ClientSearchIndex = kv2.ReadInt(38);
    settings.WareSearchIndex = kv2.ReadInt(39);
    settings.AllowDuplicateWares = kv.GetBool(40, true);
    SetNumberFormats(kv.GetInt(6, 0), kv.GetInt(7, 0));
}
