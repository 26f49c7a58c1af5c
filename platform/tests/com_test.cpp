/*
 * Checks the COM layer from both sides: the binary layout a C client depends on, and the reference
 * counting of the C++ helpers. Probe logs its calls to show which table slot was reached. The
 * other probes either report their destruction through a counter in the test or live on the stack,
 * which shows who controls the lifetime in each helper.
 */
#include "platform/com.h"
#include "platform/owned_com_object.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

using namespace platform;

// Records which method ran, so the test can tell which slot it called.
class Probe : public IUnknown {
public:
    HRESULT QB_STDCALL QueryInterface(const IID& iid, void** object) override {
        called += "QueryInterface ";
        *object = iid == IID_IUnknown ? this : nullptr;
        return *object ? S_OK : E_NOINTERFACE;
    }
    ULONG QB_STDCALL AddRef() override {
        called += "AddRef ";
        return ++references;
    }
    ULONG QB_STDCALL Release() override {
        called += "Release ";
        return --references;
    }

    std::string called;
    // Starts at 1 for the test's own hold; Release only counts down and deletes nothing, since the
    // probe is a local variable.
    ULONG references = 1;
};

// How a C client sees any interface: a pointer to a table of functions that
// take the object as their first argument.
struct UnknownSlots {
    // The C++ method takes the IID by reference, which is passed as a pointer, hence the const
    // IID* here.
    HRESULT(QB_STDCALL* queryInterface)(void* self, const IID* iid, void** object);
    ULONG(QB_STDCALL* addRef)(void* self);
    ULONG(QB_STDCALL* release)(void* self);
};
struct CStyleObject {
    const UnknownSlots* slots;
};

TEST(ComTest, TheFirstThreeSlotsAreQueryInterfaceAddRefRelease) {
    Probe probe;
    IUnknown* unknown = &probe;
    // Reads the object's hidden virtual table pointer as the slots member, so the calls below go
    // by position and not by name.
    auto* object = reinterpret_cast<CStyleObject*>(unknown);

    void* result = nullptr;
    EXPECT_EQ(object->slots->queryInterface(object, &IID_IUnknown, &result), S_OK);
    EXPECT_EQ(result, unknown);
    EXPECT_EQ(object->slots->addRef(object), 2u);
    EXPECT_EQ(object->slots->release(object), 1u);
    EXPECT_EQ(probe.called, "QueryInterface AddRef Release ");
}

// {6A0F3C52-0B1D-4E7A-9C55-2F7E41D0A813}
constexpr IID IID_IProbe{
    0x6A0F3C52, 0x0B1D, 0x4E7A, {0x9C, 0x55, 0x2F, 0x7E, 0x41, 0xD0, 0xA8, 0x13}};

struct IProbe : IUnknown {
    virtual int QB_STDCALL Answer() = 0;

protected:
    // Protected and not virtual: nobody can delete through an IProbe pointer, and the virtual
    // table gets no destructor entries.
    ~IProbe() = default;
};

class CountedProbe final : public ComObject<CountedProbe, IProbe, IID_IProbe> {
public:
    explicit CountedProbe(int& destroyed) : destroyed_(destroyed) {}
    int QB_STDCALL Answer() override { return 42; }

private:
    // Lets the base class reach the private destructor, while other code cannot delete the object
    // or put it on the stack.
    friend ComObject;
    ~CountedProbe() { ++destroyed_; }
    int& destroyed_;
};

TEST(ComObjectTest, AnswersItsInterfacesAndCountsTheReferencesItHandsOut) {
    int destroyed = 0;
    auto* probe = new CountedProbe(destroyed);
    void* result = nullptr;
    EXPECT_EQ(probe->QueryInterface(IID_IProbe, &result), S_OK);
    EXPECT_EQ(static_cast<IProbe*>(result)->Answer(), 42);
    EXPECT_EQ(probe->QueryInterface(IID_IUnknown, &result), S_OK);
    // A refused query must also clear the pointer, which still holds the result of the query
    // before.
    EXPECT_EQ(probe->QueryInterface(IID{}, &result), E_NOINTERFACE);
    EXPECT_EQ(result, nullptr);
    EXPECT_EQ(probe->QueryInterface(IID_IProbe, nullptr), E_POINTER);

    // A new object starts with no references. The two successful queries made it 2 and the refused
    // ones added nothing, so the releases give 1 and then 0, which destroys it.
    EXPECT_EQ(probe->Release(), 1u);
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(probe->Release(), 0u);
    EXPECT_EQ(destroyed, 1);
}

TEST(ComObjectTest, ConcurrentReferencesAreCountedExactly) {
    int destroyed = 0;
    auto* probe = new CountedProbe(destroyed);
    // This reference keeps the count above zero while the threads run; without it the first
    // matching Release would destroy the object under them.
    probe->AddRef();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([probe] {
            for (int i = 0; i < 20000; ++i) {
                probe->AddRef();
                probe->Release();
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(destroyed, 0);
    // After 80000 balanced pairs only the test's reference is left, so one more gives exactly 2; a
    // lost update would show here.
    EXPECT_EQ(probe->AddRef(), 2u);
    EXPECT_EQ(probe->Release(), 1u);
    EXPECT_EQ(probe->Release(), 0u);
    EXPECT_EQ(destroyed, 1);
}

class OwnedProbe final : public OwnedComObject<IProbe, IID_IProbe> {
public:
    int QB_STDCALL Answer() override { return 7; }
};

TEST(OwnedComObjectTest, AnswersItsInterfacesAndLeavesTheLifetimeToItsOwner) {
    OwnedProbe probe;
    void* result = nullptr;
    EXPECT_EQ(probe.QueryInterface(IID_IProbe, &result), S_OK);
    EXPECT_EQ(static_cast<IProbe*>(result)->Answer(), 7);
    EXPECT_EQ(probe.QueryInterface(IID_IUnknown, &result), S_OK);
    // The IUnknown query must return the same address as the object's IProbe part.
    EXPECT_EQ(result, static_cast<IProbe*>(&probe));
    EXPECT_EQ(probe.QueryInterface(IID{}, &result), E_NOINTERFACE);
    EXPECT_EQ(result, nullptr);
    EXPECT_EQ(probe.QueryInterface(IID_IProbe, nullptr), E_POINTER);
    // Releasing more than was taken deletes nothing: the object is on the stack.
    EXPECT_EQ(probe.Release(), 1u);
    EXPECT_EQ(probe.Release(), 1u);
    EXPECT_EQ(probe.AddRef(), 1u);
    EXPECT_EQ(probe.Answer(), 7);
}

TEST(ComPtrTest, HoldsOneReferencePerHolder) {
    int destroyed = 0;
    {
        const ComPtr<IProbe> first(new CountedProbe(destroyed));
        ComPtr<IProbe> second = first;
        const ComPtr<IProbe> moved = std::move(second);
        // Moving hands the reference over and empties the source, so two holders remain.
        EXPECT_FALSE(second);
        EXPECT_EQ(moved->Answer(), 42);
        EXPECT_EQ(first->AddRef(), 3u);  // first and moved, and this one
        // Gives back the manual AddRef; otherwise the count would stop at 1 after the block and
        // destroyed would stay 0.
        first->Release();
    }
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(ComPtr<IProbe>(nullptr));
}

}  // namespace
