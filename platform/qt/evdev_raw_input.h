// Raw input from every keyboard and mouse of the machine, whichever window has the focus:
// evdev streams watched on the event loop, decoded and handed to the sink as they come.
// Devices are opened at start and let go at stop, so nothing is read between recordings.
#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <vector>

#include "platform/linux/input_event_stream.h"
#include "platform/raw_input.h"

class QSocketNotifier;

namespace kv::platform {

class EvdevRawInput final : public QObject, public RawInputSource {
  public:
    using Streams = std::vector<std::unique_ptr<InputEventStream>>;
    // Opens the streams to read; empty with a reason in `why` when there are none.
    using Opener = std::function<Streams(std::string& why)>;

    // The machine's keyboards and mice under /dev/input.
    EvdevRawInput();
    // Tests hand in streams of their own (pipes of scripted records).
    explicit EvdevRawInput(Opener opener);
    ~EvdevRawInput() override;

    bool start(Sink sink, std::string& why) override;
    void stop() override;

  private:
    struct Watched {
        std::unique_ptr<InputEventStream> stream;
        QSocketNotifier* notifier;
    };
    void drain(size_t index);

    Opener m_opener;
    Sink m_sink;
    std::vector<Watched> m_watched;
    Streams m_retired;  // closed streams, freed once no drain can be running on them
    unsigned m_generation = 0;
};

}  // namespace kv::platform
