#pragma once
// Small pieces shared by the GStreamer engine's files.

#include <QString>
#include <string>

typedef struct _GstElement GstElement;
typedef struct _GstCaps GstCaps;
typedef struct _GstPadProbeInfo GstPadProbeInfo;

namespace tarvina {

// GStreamer is initialised once per process, on the first engine; safe from any thread.
void ensureGstInit();

// The file: URI of a local path (its bytes as fileNameBytes gives them), or MediaError for what
// cannot be played as a file (missing, a folder, a pipe or device, unreadable, empty); it never
// waits on the file. A path never picks its own scheme: "http:x.mp3" is a file in the current
// folder.
std::string localFileUri(const QString& path);

// A bin made from a gst-launch description ("a ! b ! c"), or nullptr when it does not parse.
GstElement* binFromDescription(const char* description, const char* name);

// Asks a pipeline that should be playing to play. GStreamer can keep a pending PLAYING whose
// continuation a pause interrupted (a buffering pause landing just as a preroll goes on to
// play): every later request to play is then taken as under way, and nothing plays. A change
// still pending at the next call (`waited` carries that over) is dropped and asked for again.
void askToPlay(GstElement* pipeline, bool& waited);

// In a pad probe on events: the new format when the event is one that announces it, else null.
GstCaps* newCaps(GstPadProbeInfo* info);

}  // namespace tarvina
