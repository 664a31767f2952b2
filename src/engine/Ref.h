#pragma once

#include <cstddef>
#include <utility>

namespace engine {

// Base of everything the engine shares between owners (nodes, actions,
// listeners). The count is only touched through Ref<T>, so there is no
// retain/release to forget.
class RefCounted {
public:
    RefCounted() = default;
    RefCounted(const RefCounted&) {}
    RefCounted& operator=(const RefCounted&) { return *this; }

    int referenceCount() const { return refs_; }

protected:
    virtual ~RefCounted() = default;

private:
    template <class T> friend class Ref;
    void addRef() const { ++refs_; }
    void release() const
    {
        if (--refs_ == 0) delete this;
    }
    mutable int refs_ = 0;
};

// Owning handle. Constructible from a raw pointer so that an object can hand
// out a handle to itself (`Ref<Node>(this)`) while some other handle owns it.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : p_(p) { if (p_) p_->addRef(); }
    Ref(const Ref& o) : p_(o.p_) { if (p_) p_->addRef(); }
    Ref(Ref&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
    template <class U>
    Ref(const Ref<U>& o) : p_(o.get()) { if (p_) p_->addRef(); }
    ~Ref() { if (p_) p_->release(); }

    Ref& operator=(Ref o) noexcept
    {
        std::swap(p_, o.p_);
        return *this;
    }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    operator T*() const { return p_; }

    void reset() { Ref().swap(*this); }
    void swap(Ref& o) noexcept { std::swap(p_, o.p_); }

private:
    T* p_ = nullptr;
};

template <class T, class... Args>
Ref<T> make(Args&&... args)
{
    return Ref<T>(new T(std::forward<Args>(args)...));
}

template <class T, class U>
Ref<T> ref_cast(const Ref<U>& r)
{
    return Ref<T>(dynamic_cast<T*>(r.get()));
}

} // namespace engine
