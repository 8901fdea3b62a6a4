// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
// The stand-ins for libatspi's functions, which load the library at their first call.
#include <atspi/atspi.h>

#include <gtest/gtest.h>

#include <dlfcn.h>

namespace {

bool carregada() { return ::dlopen("libatspi.so.0", RTLD_NOW | RTLD_NOLOAD) != nullptr; }

TEST(AtspiTardia, TheLibraryLoadsAtTheFirstCallAndItsFunctionsAnswer) {
    EXPECT_FALSE(carregada()) << "nothing linked it in";

    AtspiStateSet* estados = atspi_state_set_new(nullptr);
    ASSERT_NE(estados, nullptr);
    EXPECT_TRUE(carregada());
    atspi_state_set_add(estados, ATSPI_STATE_FOCUSED);
    EXPECT_TRUE(atspi_state_set_contains(estados, ATSPI_STATE_FOCUSED));
    EXPECT_FALSE(atspi_state_set_contains(estados, ATSPI_STATE_EDITABLE));
    // GObject's counting goes to the library's own GObject.
    EXPECT_EQ(g_object_ref(estados), estados);
    g_object_unref(estados);
    g_object_unref(estados);
}

}  // namespace
