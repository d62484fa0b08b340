/*
 * Watches each opened input device with a notifier on Qt's event loop and passes decoded events to
 * one sink. A notifier that fires drains its stream until it is idle or ended. Since the sink may
 * stop or restart the recording from inside that drain, a generation number and a list of retired
 * streams let the drain notice and leave.
 */
#include "platform/qt/evdev_raw_input.h"

#include <QSocketNotifier>
#include <QTimer>

#include "platform/linux/evdev_decoder.h"

namespace kv::platform {

EvdevRawInput::EvdevRawInput()
    : EvdevRawInput([](std::string& why) { return open_input_devices("/dev/input", why); }) {}

EvdevRawInput::EvdevRawInput(Opener opener) : m_opener(std::move(opener)) {}

EvdevRawInput::~EvdevRawInput() {
    stop();
}

bool EvdevRawInput::start(Sink sink, std::string& why) {
    stop();
    Streams streams = m_opener(why);
    if (streams.empty()) return false;
    m_sink = std::move(sink);
    for (auto& stream : streams) {
        auto* notifier = new QSocketNotifier(stream->fd(), QSocketNotifier::Read, this);
        // The index stays good while recording, because m_watched only grows until stop() clears
        // it.
        const size_t index = m_watched.size();
        connect(notifier, &QSocketNotifier::activated, this, [this, index] { drain(index); });
        m_watched.push_back({std::move(stream), notifier});
    }
    return true;
}

void EvdevRawInput::stop() {
    ++m_generation;
    m_sink = nullptr;
    for (Watched& w : m_watched) {
        w.notifier->setEnabled(false);
        w.notifier->deleteLater();
        m_retired.push_back(std::move(w.stream));
    }
    m_watched.clear();
    // stop() may be called by the sink from inside a drain: free the streams afterwards.
    if (!m_retired.empty()) QTimer::singleShot(0, this, [this] { m_retired.clear(); });
}

void EvdevRawInput::drain(size_t index) {
    const unsigned generation = m_generation;
    InputEventStream& stream = *m_watched[index].stream;
    input_event event{};
    for (;;) {
        const InputEventStream::Read read = stream.next(event);
        if (read == InputEventStream::Read::idle) return;
        if (read == InputEventStream::Read::ended) {
            // An ended descriptor can stay readable, and its notifier would then fire over and
            // over.
            m_watched[index].notifier->setEnabled(false);
            return;
        }
        if (const auto input = decode_input_event(event); input && m_sink) {
            m_sink(*input);
            // Testing m_sink alone would miss a sink that stopped and started again; `index` and
            // `stream` then belong to the old recording.
            if (generation != m_generation) return;  // the sink stopped the recording
        }
    }
}

}  // namespace kv::platform
