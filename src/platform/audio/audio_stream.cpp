/*
 * Stores the decoder's data under shared ownership; the decoder pointer itself is not owned.
 */
#include "platform/audio/audio_stream.h"

namespace platform {

AudioStream::AudioStream(std::filesystem::path source, std::shared_ptr<void> data, const void* decoder)
    : source_(std::move(source)), data_(std::move(data)), decoder_(decoder) {}

}  // namespace platform
