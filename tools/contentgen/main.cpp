// Generates the game's whole asset tree from the content description:
//
//   contentgen <content.json> <output folder> <font folder>
//
// Every picture, atlas, sound, song, chart, text and font goes under <output>/assets (and
// <output>/zazovu for the engine's fonts), and each asset library gets its manifest under
// <output>/manifest. The work runs on several threads, but every file depends only on the
// description, so two runs write the same bytes.
#include <rapidjson/error/en.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

#include "Description.h"

namespace fs = std::filesystem;
using namespace contentgen;

namespace {

// Binary mode keeps the file's bytes as they are, so the byte offset that main reports for a parse
// error points at the right place in the file.
std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read \"" + path + "\"");
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Writes only when the bytes differ, so an unchanged file keeps its time.
void writeFile(const fs::path& path, const Bytes& bytes) {
    // The size is compared first because it is cheap; the old file is read in full only when the
    // sizes agree.
    if (fs::exists(path) && fs::file_size(path) == bytes.size()) {
        std::ifstream in(path, std::ios::binary);
        Bytes old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (old == bytes) return;
    }
    fs::create_directories(path.parent_path());
    // The bytes go to a neighbour with ".tmp" added, which then replaces the real file in one
    // rename. A write that fails halfway leaves the previous file whole, and staying in the same
    // folder keeps the rename within one file system.
    fs::path temporary = path;
    temporary += ".tmp";
    {
        // The inner block closes the stream before the rename below.
        std::ofstream out(temporary, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        // Flushing pushes the buffered bytes out, so a full disk shows up here, before the old
        // file is replaced.
        if (!out.flush()) throw std::runtime_error("cannot write \"" + path.string() + "\"");
    }
    fs::rename(temporary, path);
}

// Queues one job per text entry and one per path under "empty", which gives a file of zero bytes.
// "lines" wins over "text" when an entry has both, and an entry with neither gives an empty file.
// Lines "a" and "b" become "a\nb".
void textJobs(const Json& description, std::vector<Job>& jobs) {
    if (has(description, "texts"))
        for (auto& entry : member(description, "texts").GetArray()) {
            std::string path = text(entry, "path");
            std::string body;
            if (has(entry, "lines"))
                // Lines between newlines, none after the last: the game splits these files at
                // every newline, and a final one would make an empty last line.
                for (bool first = true; auto& line : texts(entry, "lines")) {
                    if (!first) body += "\n";
                    body += line;
                    first = false;
                }
            else
                body = text(entry, "text", "");
            // Path and body are captured by value because the job runs later, on a worker thread,
            // when this loop's locals are gone.
            jobs.push_back([path, body] { return std::vector<Output>{{path, textBytes(body)}}; });
        }
    for (auto& path : texts(description, "empty")) jobs.push_back([path] { return std::vector<Output>{{path, {}}}; });
}

// Picks the manifest type from the extension, matched with case. Ogg files are split by folder:
// "assets/music/a.ogg" is MUSIC and "assets/sounds/a.ogg" is SOUND. An extension not listed here
// counts as TEXT.
std::string typeOf(const std::string& path) {
    auto ext = fs::path(path).extension().string();
    if (ext == ".png") return "IMAGE";
    if (ext == ".ttf" || ext == ".otf") return "FONT";
    if (ext == ".ogg") return path.find("/music/") != std::string::npos || path.find("/songs/") != std::string::npos ? "MUSIC" : "SOUND";
    if (ext == ".webm" || ext == ".offset") return "BINARY";
    return "TEXT";
}

// Escapes quotes and backslashes only. Control characters pass through unchanged, so the names and
// paths given here must hold none.
std::string jsonString(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// One manifest per library: its folder's files, sorted; the default library holds everything
// under assets/ that no other library's folder claims.
void writeManifests(const Json& description, const std::vector<Output>& outputs, const fs::path& root) {
    std::vector<std::string> libraries = texts(description, "libraries");
    // The closing slash matters to the prefix test below: a library "song" must not claim
    // "assets/songs/x".
    auto folderOf = [](const std::string& library) { return library == "default" ? std::string("assets/") : "assets/" + library + "/"; };
    for (auto& library : libraries) {
        std::vector<const Output*> mine;
        for (auto& o : outputs) {
            // rfind with position 0 is a prefix test. Files outside assets/ belong to no manifest.
            if (o.path.rfind("assets/", 0) != 0) continue;
            std::string owner = "default";
            // A later match replaces an earlier one, so if one library's folder lies inside
            // another's, the one listed last owns the file.
            for (auto& other : libraries)
                if (other != "default" && o.path.rfind(folderOf(other), 0) == 0) owner = other;
            if (owner == library) mine.push_back(&o);
        }
        // Paths are unique by now, as main rejects duplicates, so sorting fixes the order
        // completely, whatever order the jobs were queued in.
        std::sort(mine.begin(), mine.end(), [](const Output* a, const Output* b) { return a->path < b->path; });
        std::string json = "{\n  \"name\": " + jsonString(library) +
                           ",\n  \"rootPath\": \"../\",\n  \"version\": 2,\n  \"libraryArgs\": [],\n  \"assets\": [";
        for (size_t i = 0; i < mine.size(); ++i) {
            // The comma goes before each entry but the first, since JSON allows none after the
            // last.
            json += i ? ",\n    " : "\n    ";
            json += "{\"id\": " + jsonString(mine[i]->path) + ", \"path\": " + jsonString(mine[i]->path) +
                    ", \"size\": " + std::to_string(mine[i]->bytes.size()) + ", \"type\": " + jsonString(typeOf(mine[i]->path)) + "}";
        }
        json += "\n  ]\n}\n";
        writeFile(root / "manifest" / (library + ".json"), textBytes(json));
    }
}

}  // namespace

// Parses the description, queues the jobs, runs them in memory, checks the results and only then
// writes. It returns 2 for wrong arguments, 1 for a failure and 0 for success.
int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: contentgen <content.json> <output folder> <font folder>\n";
        return 2;
    }
    try {
        std::string source = readText(argv[1]);
        rapidjson::Document description;
        description.Parse<rapidjson::kParseCommentsFlag | rapidjson::kParseTrailingCommasFlag>(source.c_str());
        if (description.HasParseError())
            throw std::runtime_error(std::string(argv[1]) + " at byte " + std::to_string(description.GetErrorOffset()) + ": " +
                                     rapidjson::GetParseError_En(description.GetParseError()));
        // Runs before the worker threads start, so loading never overlaps with a job.
        loadFaces(argv[3]);

        std::vector<Job> jobs;
        textJobs(description, jobs);
        fontJobs(description, argv[3], jobs);
        pictureJobs(description, jobs);
        soundJobs(description, jobs);
        songJobs(description, jobs);
        videoJobs(description, jobs);

        // One slot per job, sized before the threads start. Each worker writes only the slots of
        // the jobs it took, so no lock is needed, and the results keep the queue's order whichever
        // job ends first.
        std::vector<std::vector<Output>> results(jobs.size());
        std::vector<std::string> failures(jobs.size());
        std::atomic<size_t> nextJob{0};
        // hardware_concurrency may return 0 when the count is unknown, which becomes 1 here; 64
        // cores give 16 threads.
        unsigned threads = std::max(1u, std::min(16u, std::thread::hardware_concurrency()));
        std::vector<std::thread> workers;
        for (unsigned t = 0; t < threads; ++t)
            workers.emplace_back([&] {
                // fetch_add hands each index to exactly one worker. A worker stops when its index
                // is past the last job.
                for (size_t i; (i = nextJob.fetch_add(1)) < jobs.size();) {
                    try {
                        results[i] = jobs[i]();
                    } catch (const std::exception& e) {
                        // An exception that left the thread's function would end the whole
                        // program, so its text is kept for the main thread.
                        failures[i] = e.what();
                    }
                }
            });
        for (auto& w : workers) w.join();
        // The first failure in queue order is reported, not the first in time, so the message
        // doesn't depend on scheduling. No output has been written yet.
        for (auto& f : failures)
            if (!f.empty()) throw std::runtime_error(f);

        std::vector<Output> outputs;
        std::set<std::string> seen;
        for (auto& list : results)
            for (auto& o : list) {
                // Two jobs with one path would otherwise overwrite each other silently, and the
                // manifest would list the path twice.
                if (!seen.insert(o.path).second) throw std::runtime_error("two items write \"" + o.path + "\"");
                outputs.push_back(std::move(o));
            }
        fs::path root = argv[2];
        for (auto& o : outputs) writeFile(root / o.path, o.bytes);
        writeManifests(description, outputs, root);
        // Always rewritten: the build compares its time with the description's.
        std::ofstream(root / "content.stamp") << outputs.size() << " files\n";
        std::cout << "contentgen: " << outputs.size() << " files\n";
    } catch (const std::exception& e) {
        std::cerr << "contentgen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
