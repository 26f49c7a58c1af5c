#include "platform/com.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace platform;

// Records which method ran, so the test can tell which slot it called.
class Probe : public IUnknown {
public:
    HRESULT QB_STDCALL QueryInterface(const IID& iid, void** object) override
    {
        called += "QueryInterface ";
        *object = iid == IID_IUnknown ? this : nullptr;
        return *object ? S_OK : E_NOINTERFACE;
    }
    ULONG QB_STDCALL AddRef() override
    {
        called += "AddRef ";
        return ++references;
    }
    ULONG QB_STDCALL Release() override
    {
        called += "Release ";
        return --references;
    }

    std::string called;
    ULONG references = 1;
};

// How a C client sees any interface: a pointer to a table of functions that
// take the object as their first argument.
struct UnknownSlots {
    HRESULT(QB_STDCALL* queryInterface)(void* self, const IID* iid, void** object);
    ULONG(QB_STDCALL* addRef)(void* self);
    ULONG(QB_STDCALL* release)(void* self);
};
struct CStyleObject {
    const UnknownSlots* slots;
};

TEST(ComTest, TheFirstThreeSlotsAreQueryInterfaceAddRefRelease)
{
    Probe probe;
    IUnknown* unknown = &probe;
    auto* object = reinterpret_cast<CStyleObject*>(unknown);

    void* result = nullptr;
    EXPECT_EQ(object->slots->queryInterface(object, &IID_IUnknown, &result), S_OK);
    EXPECT_EQ(result, unknown);
    EXPECT_EQ(object->slots->addRef(object), 2u);
    EXPECT_EQ(object->slots->release(object), 1u);
    EXPECT_EQ(probe.called, "QueryInterface AddRef Release ");
}

}  // namespace
