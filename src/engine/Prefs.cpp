/*
 * Forwards each static call to the preferences of the runtime that is current at that moment.
 * Setters change only the store's entries in memory; Save is what hands them on to be kept.
 */
#include "engine/Prefs.h"

#include "engine/Runtime.h"

namespace Engine {

namespace {
// Looked up on each call and not cached, since the current runtime can change. Throws
// InvalidOperationError when no runtime exists.
PrefsStore& Store() { return Runtime::Current().Prefs(); }
}  // namespace

bool Prefs::HasKey(std::string_view key) { return Store().HasKey(key); }
int32_t Prefs::GetInt(std::string_view key, int32_t defaultValue) { return Store().GetInt(key, defaultValue); }
float Prefs::GetFloat(std::string_view key, float defaultValue) { return Store().GetFloat(key, defaultValue); }
std::string Prefs::GetString(std::string_view key, std::string defaultValue) {
    return Store().GetString(key, std::move(defaultValue));
}
void Prefs::SetInt(std::string_view key, int32_t value) { Store().SetInt(key, value); }
void Prefs::SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
void Prefs::SetString(std::string_view key, std::string value) { Store().SetString(key, std::move(value)); }
void Prefs::DeleteKey(std::string_view key) { Store().DeleteKey(key); }
void Prefs::DeleteAll() { Store().DeleteAll(); }
void Prefs::Save() { Store().Save(); }

}  // namespace Engine
