// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
// libatspi (with GObject and libffi under it) is loaded when password fields are first
// looked for, not at start: linked in, it would cost every launch about a millisecond
// before the tray icon, for a feature that is off until asked for. These stand in for the
// library's functions that the watch calls; compiled with hidden visibility, they bind
// only our own calls, never the library's calls to itself or anyone else's.
#include <atspi/atspi.h>

#include "prefs/diario.h"

#include <dlfcn.h>

namespace {

void* simbolo(const char* nome) {
    static void* const biblioteca = [] {
        void* b = ::dlopen("libatspi.so.0", RTLD_NOW | RTLD_LOCAL);
        if (b == nullptr)
            qCWarning(tarvelo::diario, "acessibilidade: libatspi não pôde ser carregada: %s", ::dlerror());
        return b;
    }();
    return biblioteca == nullptr ? nullptr : ::dlsym(biblioteca, nome);
}

}  // namespace

// The library's own function of that name, or null when it cannot be had.
#define REAL(funcao) reinterpret_cast<decltype(&(funcao))>(simbolo(#funcao))

extern "C" {

// Above 1 is libatspi's own "could not be set up": the watch then gives up, as without a bus.
int atspi_init() {
    const auto real = REAL(atspi_init);
    return real ? real() : 2;
}

void atspi_set_timeout(gint val, gint startup_time) {
    if (const auto real = REAL(atspi_set_timeout)) real(val, startup_time);
}

AtspiAccessible* atspi_get_desktop(gint i) {
    const auto real = REAL(atspi_get_desktop);
    return real ? real(i) : nullptr;
}

GType atspi_event_get_type() {
    const auto real = REAL(atspi_event_get_type);
    return real ? real() : G_TYPE_INVALID;
}

AtspiEventListener* atspi_event_listener_new(AtspiEventListenerCB callback, gpointer user_data,
                                             GDestroyNotify callback_destroyed) {
    const auto real = REAL(atspi_event_listener_new);
    return real ? real(callback, user_data, callback_destroyed) : nullptr;
}

gboolean atspi_event_listener_register(AtspiEventListener* listener, const gchar* event_type, GError** error) {
    const auto real = REAL(atspi_event_listener_register);
    return real ? real(listener, event_type, error) : FALSE;
}

gboolean atspi_event_listener_deregister(AtspiEventListener* listener, const gchar* event_type, GError** error) {
    const auto real = REAL(atspi_event_listener_deregister);
    return real ? real(listener, event_type, error) : FALSE;
}

void atspi_accessible_clear_cache(AtspiAccessible* obj) {
    if (const auto real = REAL(atspi_accessible_clear_cache)) real(obj);
}

AtspiAccessible* atspi_accessible_get_child_at_index(AtspiAccessible* obj, gint child_index, GError** error) {
    const auto real = REAL(atspi_accessible_get_child_at_index);
    return real ? real(obj, child_index, error) : nullptr;
}

gint atspi_accessible_get_child_count(AtspiAccessible* obj, GError** error) {
    const auto real = REAL(atspi_accessible_get_child_count);
    return real ? real(obj, error) : 0;
}

AtspiCollection* atspi_accessible_get_collection_iface(AtspiAccessible* obj) {
    const auto real = REAL(atspi_accessible_get_collection_iface);
    return real ? real(obj) : nullptr;
}

AtspiRole atspi_accessible_get_role(AtspiAccessible* obj, GError** error) {
    const auto real = REAL(atspi_accessible_get_role);
    return real ? real(obj, error) : ATSPI_ROLE_INVALID;
}

AtspiStateSet* atspi_accessible_get_state_set(AtspiAccessible* obj) {
    const auto real = REAL(atspi_accessible_get_state_set);
    return real ? real(obj) : nullptr;
}

GArray* atspi_collection_get_matches(AtspiCollection* collection, AtspiMatchRule* rule,
                                     AtspiCollectionSortOrder sortby, gint count, gboolean traverse, GError** error) {
    const auto real = REAL(atspi_collection_get_matches);
    return real ? real(collection, rule, sortby, count, traverse, error) : nullptr;
}

AtspiMatchRule* atspi_match_rule_new(AtspiStateSet* states, AtspiCollectionMatchType statematchtype,
                                     GHashTable* attributes, AtspiCollectionMatchType attributematchtype,
                                     GArray* roles, AtspiCollectionMatchType rolematchtype, GArray* interfaces,
                                     AtspiCollectionMatchType interfacematchtype, gboolean invert) {
    const auto real = REAL(atspi_match_rule_new);
    return real ? real(states, statematchtype, attributes, attributematchtype, roles, rolematchtype, interfaces,
                       interfacematchtype, invert)
                : nullptr;
}

AtspiStateSet* atspi_state_set_new(GArray* states) {
    const auto real = REAL(atspi_state_set_new);
    return real ? real(states) : nullptr;
}

void atspi_state_set_add(AtspiStateSet* set, AtspiStateType state) {
    if (const auto real = REAL(atspi_state_set_add)) real(set, state);
}

gboolean atspi_state_set_contains(AtspiStateSet* set, AtspiStateType state) {
    const auto real = REAL(atspi_state_set_contains);
    return real ? real(set, state) : FALSE;
}

// GObject comes with libatspi: found through it.
gpointer(g_object_ref)(gpointer object) {
    const auto real = REAL(g_object_ref);
    return real ? real(object) : object;
}

void g_object_unref(gpointer object) {
    if (const auto real = REAL(g_object_unref)) real(object);
}

void g_boxed_free(GType boxed_type, gpointer boxed) {
    if (const auto real = REAL(g_boxed_free)) real(boxed_type, boxed);
}

}  // extern "C"
