#include "data/AppSettings.h"

TAppSettings& AppSettings() {
    static TAppSettings settings;
    return settings;
}
