#pragma once
// The length of a file. A prerolled pipeline tells most files' length at once; MPEG audio without
// a Xing or VBRI header (MP2, plain MP3) is not known to the pipeline until its parser has seen
// some frames, but the parser can already convert the stream's size in bytes into time from the
// frames it has seen. A second pipeline that plays the file through is the last resort.

#include <optional>
#include <string>

typedef struct _GstElement GstElement;

namespace tarvina {

// Seconds, from a prerolled pipeline, or nothing when it cannot tell.
std::optional<double> pipelineDuration(GstElement* pipeline);

// Seconds, or nothing when the file's length cannot be found within the time given.
std::optional<double> discoverDuration(const std::string& uri, double timeoutSeconds);

}  // namespace tarvina
