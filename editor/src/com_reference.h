#pragma once
// Holds one reference on an object of a binary interface (the engine or the
// wizard): AddRef when taken, Release when the holder goes.

namespace editor {

template <typename Interface>
class ComReference {
public:
    explicit ComReference(Interface* object) : object_(object) {
        if (object_) object_->AddRef();
    }
    ~ComReference() {
        if (object_) object_->Release();
    }
    ComReference(const ComReference&) = delete;
    ComReference& operator=(const ComReference&) = delete;

    Interface* get() const { return object_; }
    Interface* operator->() const { return object_; }
    explicit operator bool() const { return object_ != nullptr; }

private:
    Interface* object_;
};

}  // namespace editor
