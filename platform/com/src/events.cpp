/*
 * Connects sinks to sources found by dynamic cast, raises events and dispatches them to C++
 * handlers. EventSource keeps cookie and sink pairs under one mutex; raiseEvent copies them, then
 * calls each sink in connection order. EventSink looks a name up among its handlers, then its
 * catch-all, and otherwise raises member not supported.
 */
#include <plat/com/events.h>

#include <algorithm>

namespace plat::com {

uint32_t connectEvents(const ObjectRef& source, ObjectRef sink) {
    auto events = std::dynamic_pointer_cast<IEventSource>(source);
    // A null source raises ObjectNotSet; a non-null one without events raises NoEventInterface.
    if (!events) raise(source ? err::NoEventInterface : err::ObjectNotSet);
    return events->advise(std::move(sink));
}

void disconnectEvents(const ObjectRef& source, uint32_t cookie) {
    // Does nothing when the source has no events.
    if (auto events = std::dynamic_pointer_cast<IEventSource>(source)) events->unadvise(cookie);
}

uint32_t EventSource::advise(ObjectRef sink) {
    if (!sink) raise(err::ObjectNotSet);
    std::lock_guard g(lock_);
    const uint32_t cookie = nextCookie_++;
    sinks_.emplace_back(cookie, std::move(sink));
    return cookie;
}

void EventSource::unadvise(uint32_t cookie) {
    std::lock_guard g(lock_);
    std::erase_if(sinks_, [&](const auto& s) { return s.first == cookie; });
}

size_t EventSource::sinkCount() const {
    std::lock_guard g(lock_);
    return sinks_.size();
}

void EventSource::raiseEvent(const QString& name, std::vector<Variant>& args) {
    std::vector<ObjectRef> sinks;
    {
        std::lock_guard g(lock_);
        // Copied under the lock and called outside it, so a sink may connect or disconnect during
        // the event without blocking on this mutex.
        for (const auto& s : sinks_) sinks.push_back(s.second);
    }
    // Sinks are called one after the other, each seeing what the ones before it wrote back.
    for (const ObjectRef& sink : sinks) {
        std::vector<Variant> passed = args;
        try {
            sink->invoke(name, CallKind::Method, passed);
        } catch (...) {
            continue; // a sink without this event, or one that failed: the raiser goes on
        }
        // Only a copy of unchanged length replaces args, keeping the template raiseEvent's
        // indexing in range; a failing sink's writes are dropped.
        if (passed.size() == args.size()) args = std::move(passed);
    }
}

EventSink& EventSink::onRaw(const QString& event, std::function<void(std::vector<Variant>&)> handler) {
    handlers_[detail::foldMember(event)] = std::move(handler);
    return *this;
}

EventSink& EventSink::onAny(std::function<void(const QString&, std::vector<Variant>&)> handler) {
    any_ = std::move(handler);
    return *this;
}

Variant EventSink::invoke(const QString& name, CallKind, std::vector<Variant>& args) {
    auto it = handlers_.find(detail::foldMember(name));
    if (it != handlers_.end())
        it.value()(args);
    else if (any_)
        any_(name, args);
    else
        raise(err::MemberNotSupported);
    return Variant();
}

} // namespace plat::com
