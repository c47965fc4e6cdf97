/*
 * Counts the audio server's playback sinks on a private main loop that runs until the sink list
 * ends, the connection fails or the patience timer fires. The state callback asks for the sink
 * list once ready; the sink callback counts entries.
 */
#include "audio_server.h"

#include <pulse/pulseaudio.h>

namespace plat::sound {
namespace {

struct Query {
    pa_mainloop_api* api = nullptr;
    int32_t sinks = 0;
    bool done = false;
};

void onSink(pa_context*, const pa_sink_info* info, int eol, void* data) {
    auto* query = static_cast<Query*>(data);
    // eol is nonzero at the list's end or on an error; either way the loop quits with the count so
    // far.
    if (eol) {
        query->done = true;
        query->api->quit(query->api, 0);
    } else if (info) {
        ++query->sinks;
    }
}

void onState(pa_context* context, void* data) {
    auto* query = static_cast<Query*>(data);
    switch (pa_context_get_state(context)) {
    case PA_CONTEXT_READY: pa_operation_unref(pa_context_get_sink_info_list(context, onSink, query)); break;
    case PA_CONTEXT_FAILED:
    case PA_CONTEXT_TERMINATED:
        query->done = true;
        query->api->quit(query->api, 0);
        break;
    default: break;
    }
}

void onPatienceOver(pa_mainloop_api* api, pa_time_event*, const struct timeval*, void*) { api->quit(api, 0); }

} // namespace

int32_t audioServerSinks(std::chrono::milliseconds patience) {
    pa_mainloop* loop = pa_mainloop_new();
    if (!loop) return 0;
    Query query;
    query.api = pa_mainloop_get_api(loop);
    pa_context* context = pa_context_new(query.api, "Ormlet");
    if (context) {
        pa_context_set_state_callback(context, onState, &query);
        // PA_CONTEXT_NOAUTOSPAWN keeps the connection from starting a server.
        if (pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) >= 0) {
            struct timeval until;
            pa_gettimeofday(&until);
            pa_timeval_add(&until, pa_usec_t(patience.count()) * PA_USEC_PER_MSEC);
            query.api->time_new(query.api, &until, onPatienceOver, nullptr);
            pa_mainloop_run(loop, nullptr);
        }
        pa_context_disconnect(context);
        pa_context_unref(context);
    }
    pa_mainloop_free(loop);
    // The timer quits without setting done, so a list cut short by patience answers 0, whatever
    // was counted.
    return query.done ? query.sinks : 0;
}

} // namespace plat::sound
