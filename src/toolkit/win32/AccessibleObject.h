#pragma once

#include <oleacc.h>
#include <windows.h>

#include <atomic>
#include <string>

namespace quorvane {

// What a screen reader learns of one object of a window through MSAA: the standard proxy's
// answers for the window (place, parent, navigation, focus), but the role, name, state and
// default action of the object's own. The window hands it out for WM_GETOBJECT; it may be
// held after the window is gone, and then answers that it is no longer there.
class AccessibleObject : public IAccessible {
public:
    // Over the proxy of the window's `objectId` part, made on first use.
    AccessibleObject(HWND window, LONG objectId);
    AccessibleObject(const AccessibleObject&) = delete;
    AccessibleObject& operator=(const AccessibleObject&) = delete;

    // The answer to WM_GETOBJECT: a reference for the caller, or 0 when MSAA cannot be had
    // (oleacc missing, or COM not initialised on this thread).
    LRESULT Answer(WPARAM wParam);
    // The window is going: every later question fails.
    void Disconnect();

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    // IDispatch: screen readers call through the vtable; there is no type library.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                     UINT*) override;

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override;
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override;
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override;
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override;
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override;
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override;
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override;
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override;
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override;
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override;
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override;
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override;
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override;
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override;
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                          VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override;
    HRESULT STDMETHODCALLTYPE accHitTest(long left, long top, VARIANT* child) override;
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override;
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override;
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override;

protected:
    virtual ~AccessibleObject();

    virtual long Role() const = 0;
    virtual std::wstring Name() const = 0;
    // The proxy's state, as the object would have it.
    virtual long State(long proxyState) const { return proxyState; }
    // Empty: it has no default action.
    virtual std::wstring DefaultAction() const { return {}; }
    // False when the action cannot be done now.
    virtual bool DoDefaultAction() { return false; }

    HWND window() const { return window_; }

private:
    // The standard proxy, or null once disconnected or where oleacc has none.
    IAccessible* Proxy();
    // What the proxy answers.
    template <class Call>
    HRESULT Delegate(Call call) {
        IAccessible* proxy = Proxy();
        return proxy ? call(proxy) : RPC_E_DISCONNECTED;
    }
    // S_OK when a question is the object's own to answer: about itself, while its window is
    // there.
    HRESULT Own(const VARIANT& child) const;

    std::atomic<ULONG> references_{1};
    HWND window_;
    LONG objectId_;
    IAccessible* proxy_ = nullptr;
    bool connected_ = true;
};

}  // namespace quorvane
