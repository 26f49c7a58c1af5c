// The wizard object and GetValue: keys, buffer handling, reference counting
// and the life of the shared values.

#include "wizard/qbwizard.h"
#include "wizard_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

// The server entry points are exported but deliberately not declared in the
// public header.
extern "C" platform::HRESULT DllCanUnloadNow();
extern "C" platform::HRESULT DllGetClassObject(const platform::IID&, const platform::IID&, void**);

namespace {

using wizard::WizardState;
using wizard::wizardState;

// A buffer larger than the size passed (512, as the editor passes it), filled
// with '#' so that untouched bytes show.
struct Buffer {
    // 700 bytes leave 188 guard bytes behind the 512 a test normally passes, so a write past the
    // size lands in '#' and can be checked instead of corrupting memory.
    std::array<char, 700> bytes;
    Buffer() { bytes.fill('#'); }
    // The text up to the first zero within the size.
    std::string text() const {
        // A value that fills the size has no zero to find; the search then stops at 512 and the
        // guard bytes stay out of the text.
        const auto end = std::find(bytes.begin(), bytes.begin() + 512, '\0');
        return std::string(bytes.begin(), end);
    }
};

class WizardValues : public testing::Test {
protected:
    // The values are shared by all objects, so they are reset before each test. QBWizard() hands
    // out an object with no reference counted yet, hence the AddRef that brings it to 1.
    WizardValues() {
        wizard::resetWizardState();
        object_ = QBWizard();
        object_->AddRef();
    }
    // This gives back the constructor's reference, so a test that gains more references must
    // release them itself.
    ~WizardValues() override { object_->Release(); }

    std::int32_t get(const char* key, Buffer& buffer, std::int32_t size = 512) {
        return object_->GetValue(key, buffer.bytes.data(), size);
    }

    IQBWizard* object_;
};

struct KeyCase {
    const char* key;
    void (*set)(WizardState& state);
    const char* expected;

    // GoogleTest finds this by argument-dependent lookup and names a failing case by its key.
    friend void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.key; }
};

class ResultKeys : public WizardValues, public testing::WithParamInterface<KeyCase> {};

// A short value must be padded with zeros to the very end: "/src" takes bytes 0 to 3, and byte 511
// must be zero too. Byte 512 must still be '#'.
TEST_P(ResultKeys, ReturnTheirField) {
    GetParam().set(wizardState());
    Buffer buffer;
    EXPECT_EQ(get(GetParam().key, buffer), 0);
    EXPECT_EQ(buffer.text(), GetParam().expected);
    EXPECT_EQ(buffer.bytes[511], '\0');
    EXPECT_EQ(buffer.bytes[512], '#');
}

// The values are assigned by position, so a change to the field order of WizardState must be
// repeated here.
void fillAll(WizardState& s) {
    s = {"/src", "Title", "/i.ico", 0, "/src/s.gif", "/src/index.htm", "book", "/out", 0, {}, {}};
}

// The keys in mixed or upper case prove that the lookup ignores case.
const KeyCase kKeys[] = {
    {"source_dir", fillAll, "/src"},
    {"title", fillAll, "Title"},
    {"TITLE", fillAll, "Title"},
    {"icon", fillAll, "/i.ico"},
    {"splash", fillAll, "/src/s.gif"},
    {"Start_Page", fillAll, "/src/index.htm"},
    {"filename", fillAll, "book"},
    {"output_folder", fillAll, "/out"},
    {"self_executable", fillAll, "false"},
    {"SELF_EXECUTABLE", [](WizardState& s) { s.selfExecutable = 1; }, "true"},
};

INSTANTIATE_TEST_SUITE_P(Wizard, ResultKeys, testing::ValuesIn(kKeys));

// A known key with an empty value is a success and returns 0; only the text is empty. The flag
// reads "true" straight after a reset.
TEST_F(WizardValues, WithoutARunOnlySelfExecutableHasAValue) {
    for (const char* key :
         {"source_dir", "title", "icon", "splash", "start_page", "filename", "output_folder"}) {
        Buffer buffer;
        EXPECT_EQ(get(key, buffer), 0) << key;
        EXPECT_EQ(buffer.text(), "") << key;
    }
    Buffer buffer;
    EXPECT_EQ(get("self_executable", buffer), 0);
    EXPECT_EQ(buffer.text(), "true");
}

// Failure still clears the whole size, so a caller that ignores the -1 reads an empty string, not
// old bytes.
TEST_F(WizardValues, UnknownKeyGivesMinusOneAndAZeroedBuffer) {
    Buffer buffer;
    EXPECT_EQ(get("author", buffer), -1);
    EXPECT_TRUE(std::all_of(buffer.bytes.begin(), buffer.bytes.begin() + 512,
                            [](char c) { return c == '\0'; }));
    EXPECT_EQ(buffer.bytes[512], '#');
    EXPECT_EQ(object_->GetValue(nullptr, buffer.bytes.data(), 512), -1);
}

// 600 characters are cut to 512 and the result is still 0, so the return value does not reveal the
// cut. The text is compared with an explicit length because no zero ends it.
TEST_F(WizardValues, ALongValueFillsTheSizeWithoutATerminatingZero) {
    wizardState().title = std::string(600, 'T');
    Buffer buffer;
    EXPECT_EQ(get("title", buffer), 0);
    EXPECT_EQ(std::string(buffer.bytes.data(), 512), std::string(512, 'T'));
    EXPECT_EQ(buffer.bytes[512], '#');
}

// Four characters in a size of 4 leave no room for a zero; the fifth byte read here is the
// untouched '#'.
TEST_F(WizardValues, AValueOfExactlyTheSizeHasNoTerminatingZeroEither) {
    wizardState().title = "abcd";
    Buffer buffer;
    EXPECT_EQ(get("title", buffer, 4), 0);
    EXPECT_EQ(std::string(buffer.bytes.data(), 5), "abcd#");
}

TEST_F(WizardValues, ZeroSizeWritesNothingAndNullBufferIsRefused) {
    wizardState().title = "abc";
    Buffer buffer;
    EXPECT_EQ(get("title", buffer, 0), 0);
    EXPECT_EQ(buffer.bytes[0], '#');
    EXPECT_EQ(object_->GetValue("title", nullptr, 512), -1);
}

// Each successful query adds a reference: the fixture's 1 becomes 3, and the two releases return 2
// and 1, leaving the last for the destructor.
TEST_F(WizardValues, QueryInterfaceAnswersForIUnknownAndIQBWizardOnly) {
    void* found = nullptr;
    EXPECT_EQ(object_->QueryInterface(IID_IQBWizard, &found), platform::S_OK);
    EXPECT_EQ(found, object_);
    EXPECT_EQ(object_->QueryInterface(platform::IID_IUnknown, &found), platform::S_OK);
    EXPECT_EQ(object_->Release(), 2u);
    EXPECT_EQ(object_->Release(), 1u);

    const platform::IID other{0x12345678, 0, 0, {}};
    // A non-null start value shows that the refused query itself clears the pointer.
    found = object_;
    EXPECT_EQ(object_->QueryInterface(other, &found), platform::E_NOINTERFACE);
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(object_->QueryInterface(IID_IQBWizard, nullptr), platform::E_POINTER);
}

// Each object counts its own references, while the values live until no object is left. Without
// the fixture, this test does its own reset and reference counting.
TEST(WizardLife, ValuesAreSharedAndResetWhenTheLastObjectGoes) {
    wizard::resetWizardState();
    IQBWizard* first = QBWizard();
    IQBWizard* second = QBWizard();
    first->AddRef();
    second->AddRef();
    EXPECT_EQ(DllCanUnloadNow(), platform::S_FALSE);

    // Set after both objects exist, so the second can only see it by reading the shared values at
    // the time of the call.
    wizardState().title = "Shared";
    Buffer buffer;
    EXPECT_EQ(second->GetValue("title", buffer.bytes.data(), 512), 0);
    EXPECT_EQ(buffer.text(), "Shared");

    // The first object is gone at 0, but the second still holds the values alive.
    EXPECT_EQ(first->Release(), 0u);
    EXPECT_EQ(second->GetValue("title", buffer.bytes.data(), 512), 0);
    EXPECT_EQ(buffer.text(), "Shared");

    // With the last object gone the server may unload, and the title is empty for the next object.
    EXPECT_EQ(second->Release(), 0u);
    EXPECT_EQ(DllCanUnloadNow(), platform::S_OK);
    IQBWizard* fresh = QBWizard();
    fresh->AddRef();
    EXPECT_EQ(fresh->GetValue("title", buffer.bytes.data(), 512), 0);
    EXPECT_EQ(buffer.text(), "");
    fresh->Release();
}

TEST(WizardLife, NoClassIsAvailableFromTheServerEntryPoint) {
    // The pointer starts as its own address, so the null check below proves that the call cleared
    // it.
    void* object = &object;
    EXPECT_EQ(DllGetClassObject(IID_IQBWizard, platform::IID_IUnknown, &object),
              platform::CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(object, nullptr);
}

}  // namespace
