// The binary interface: slot order, reference counting and the exports of
// the library itself.
#include "engine_test_support.h"

#include <dlfcn.h>

#include <type_traits>

namespace enginetest {
namespace {

using platform::HRESULT;
using platform::IID;
using platform::ULONG;

// IQBCoreSlots passes the window as a void pointer, which works only while a handle has the size
// of one.
static_assert(sizeof(platform::WindowHandle) == sizeof(void*));
static_assert(sizeof(HRESULT) == 4 && sizeof(ULONG) == 4);
// A virtual destructor would put entries of its own into the function table, and the slots would
// no longer be those a C caller counts on.
static_assert(!std::has_virtual_destructor_v<IQBCore>);
static_assert(!std::has_virtual_destructor_v<IQBProgressSink>);
// One table pointer and nothing else: no data members in the interfaces.
static_assert(sizeof(IQBCore) == sizeof(void*) && sizeof(IQBProgressSink) == sizeof(void*));

// The slots as a caller written in C sees them: a table of functions that
// take the interface pointer first.
struct IQBCoreSlots {
    // The order of these fields is what the test checks: each must stand at the place its method
    // has in the interface.
    HRESULT (*QueryInterface)(void* self, const IID& iid, void** object);
    ULONG (*AddRef)(void* self);
    ULONG (*Release)(void* self);
    HRESULT (*LoadProject)(void* self, const char* projectFile);
    HRESULT (*Compile)(void* self, void* sink);
    HRESULT (*Cancel)(void* self);
    HRESULT (*SetParentWindow)(void* self, void* window);
};

// The first word of the object points to its function table, so `core` is read as a pointer to a
// table pointer and dereferenced twice. This relies on an ABI that passes the object as a plain
// first argument.
const IQBCoreSlots& slotsOf(IQBCore* core) {
    return **reinterpret_cast<IQBCoreSlots* const*>(core);
}

// A progress sink built by hand from a table of functions, as a C caller
// would: the engine must call SetRange through slot 3 and Step through slot 4.
struct HandMadeSink;
struct IQBProgressSinkSlots {
    HRESULT (*QueryInterface)(HandMadeSink*, const IID&, void**);
    ULONG (*AddRef)(HandMadeSink*);
    ULONG (*Release)(HandMadeSink*);
    HRESULT (*SetRange)(HandMadeSink*, std::int32_t);
    HRESULT (*Step)(HandMadeSink*, const char*);
    HRESULT (*Reserved)(HandMadeSink*);
    HRESULT (*Message)(HandMadeSink*, const char*);
};

// `slots` must stay the first member, because the engine takes the first word of a sink as its
// table pointer. The engine knows nothing of `calls` behind it.
struct HandMadeSink {
    const IQBProgressSinkSlots* slots;
    std::vector<std::string> calls;
};

// Each entry records its call, so an unexpected one shows up in the final comparison. AddRef and
// Release keep no count and free nothing, since the sink lives on the test's stack.
const IQBProgressSinkSlots kHandMadeSlots = {
    [](HandMadeSink* s, const IID&, void**) -> HRESULT {
        s->calls.push_back("QueryInterface");
        return -1;
    },
    [](HandMadeSink* s) -> ULONG {
        s->calls.push_back("AddRef");
        return 1;
    },
    [](HandMadeSink* s) -> ULONG {
        s->calls.push_back("Release");
        return 1;
    },
    [](HandMadeSink* s, std::int32_t n) -> HRESULT {
        s->calls.push_back("SetRange " + std::to_string(n));
        return 0;
    },
    [](HandMadeSink* s, const char* p) -> HRESULT {
        s->calls.push_back(std::string("Step ") + p);
        return 0;
    },
    [](HandMadeSink* s) -> HRESULT {
        s->calls.push_back("Reserved");
        return 0;
    },
    [](HandMadeSink* s, const char*) -> HRESULT {
        s->calls.push_back("Message");
        return 0;
    },
};

class BinaryInterfaceTest : public EngineTest {};

TEST_F(BinaryInterfaceTest, EngineSlotsAreInTheirFixedOrder) {
    work.write("src/index.htm", "<html></html>");
    const std::string projectFile = saveProject(baseProject());
    IQBCore* core = QBCore();
    ASSERT_NE(core, nullptr);
    const IQBCoreSlots& slots = slotsOf(core);

    EXPECT_EQ(slots.AddRef(core), 1u);
    void* queried = nullptr;
    EXPECT_EQ(slots.QueryInterface(core, IID_IQBCore, &queried), 0);
    EXPECT_EQ(queried, core);
    EXPECT_EQ(slots.Release(core), 1u);
    EXPECT_EQ(slots.SetParentWindow(core, parentWindow), 0);
    EXPECT_EQ(slots.LoadProject(core, ""), -1);
    EXPECT_EQ(slots.LoadProject(core, projectFile.c_str()), 0);
    EXPECT_EQ(slots.Cancel(core), 0);

    HandMadeSink sink{&kHandMadeSlots, {}};
    EXPECT_EQ(slots.Compile(core, &sink), 0);
    // Reserved, through slot 5, comes only while the engine waits for a
    // record, which a loaded machine may make it do.
    std::erase(sink.calls, "Reserved");
    EXPECT_EQ(sink.calls, (std::vector<std::string>{"SetRange 1", "Step " + source("index.htm")}));
    EXPECT_EQ(slots.Release(core), 0u);
}

TEST_F(BinaryInterfaceTest, QueryInterfaceAnswersOnlyItsTwoIdentifiers) {
    EngineRef core;
    void* object = &core;
    EXPECT_EQ(core->QueryInterface(platform::IID_IUnknown, &object), 0);
    EXPECT_EQ(object, core.get());
    EXPECT_EQ(core->Release(), 1u);  // the reference QueryInterface took

    // Set to something other than null, so that the check below can tell a null written by the
    // call from a variable left alone.
    object = &core;
    EXPECT_EQ(core->QueryInterface(IID_IQBProgressSink, &object), platform::E_NOINTERFACE);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(core->QueryInterface(IID_IQBCore, nullptr), platform::E_POINTER);
}

TEST_F(BinaryInterfaceTest, LastReleaseDestroysAndLibraryCanUnloadOnlyThen) {
    // An object still alive from elsewhere would make the later answers meaningless, so the test
    // stops here in that case.
    ASSERT_EQ(DllCanUnloadNow(), platform::S_OK);
    IQBCore* first = QBCore();
    IQBCore* second = QBCore();
    EXPECT_EQ(DllCanUnloadNow(), platform::S_FALSE);  // created, count still 0
    first->AddRef();
    first->AddRef();
    second->AddRef();
    EXPECT_EQ(first->Release(), 1u);
    EXPECT_EQ(first->Release(), 0u);
    // `first` is destroyed by now, but `second` has yet to be released and still holds the
    // library.
    EXPECT_EQ(DllCanUnloadNow(), platform::S_FALSE);
    EXPECT_EQ(second->Release(), 0u);
    EXPECT_EQ(DllCanUnloadNow(), platform::S_OK);
}

// A cancel acts only on a compile already running, because Compile clears the request on entry;
// the book is written as usual.
TEST_F(BinaryInterfaceTest, CancelBeforeCompileHasNoEffect) {
    work.write("src/index.htm", "<html></html>");
    EngineRef core;
    ASSERT_EQ(core->LoadProject(saveProject(baseProject()).c_str()), 0);
    EXPECT_EQ(core->Cancel(), 0);
    EXPECT_EQ(core->Compile(&sink), 0);
    EXPECT_TRUE(fs::exists(output("book.ebk")));
}

// The call returns -1 with exactly one message, so the compile stops at the missing folder and
// reports nothing further.
TEST_F(BinaryInterfaceTest, CompileWithoutProjectReportsTheMissingSourceFolder) {
    EngineRef core;
    EXPECT_EQ(core->Compile(&sink), -1);
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"eBook Source Directory is invalid!"});
    EXPECT_EQ(ui.calls()[0].owner, nullptr);  // no parent window was set
}

// The shipped library: the five entry points are exported, nothing else of
// the engine is.
TEST(LibraryExports, OnlyTheEntryPointsAreVisible) {
    // RTLD_NOW makes an unresolved symbol fail here and not at a later call. RTLD_LOCAL keeps the
    // symbols out of the global scope, so the lookups go through this handle.
    void* library = dlopen(QBCORE_LIBRARY_FILE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    for (const char* name : {"QBCore", "DllCanUnloadNow", "DllGetClassObject", "DllRegisterServer",
                             "DllUnregisterServer"}) {
        EXPECT_NE(dlsym(library, name), nullptr) << name;
    }
    // computeReaderConfiguration is exported under its C++ name. The mangled text encodes the
    // parameter type and the std::string ABI of libstdc++, so a change to either means changing it
    // here.
    EXPECT_NE(dlsym(library,
                    "_ZN6engine26computeReaderConfigurationERKNSt7__cxx1112basic_stringIcSt11char_"
                    "traitsIcESaIcEEE"),
              nullptr);
    // hostFolder stands for the engine's internal functions, which must stay hidden.
    EXPECT_EQ(dlsym(library, "_ZN6engine10hostFolderB5cxx11Ev"), nullptr);

    using CreateFunction = IQBCore* (*)();
    using StatusFunction = HRESULT (*)();
    using ClassObjectFunction = HRESULT (*)(const IID&, const IID&, void**);
    // dlsym returns untyped pointers, so the compiler cannot check these signatures; they must be
    // kept equal to the exported ones by hand.
    const auto create = reinterpret_cast<CreateFunction>(dlsym(library, "QBCore"));
    const auto canUnload = reinterpret_cast<StatusFunction>(dlsym(library, "DllCanUnloadNow"));
    const auto classObject =
        reinterpret_cast<ClassObjectFunction>(dlsym(library, "DllGetClassObject"));
    IQBCore* core = create();
    // The count starts at 0, so a reference is taken first; the Release below then destroys the
    // object and frees the library to unload.
    core->AddRef();
    EXPECT_EQ(canUnload(), platform::S_FALSE);
    core->Release();
    EXPECT_EQ(canUnload(), platform::S_OK);

    void* object = &core;
    EXPECT_EQ(classObject(IID_IQBCore, platform::IID_IUnknown, &object),
              platform::CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(reinterpret_cast<StatusFunction>(dlsym(library, "DllRegisterServer"))(), 0);
    EXPECT_EQ(reinterpret_cast<StatusFunction>(dlsym(library, "DllUnregisterServer"))(), 0);
    // Comes last, since the object's code and function table lie in the library.
    dlclose(library);
}

}  // namespace
}  // namespace enginetest
