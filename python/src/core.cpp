// The engine core: managers, the game loop, the log, the configuration, events and their kinds.

#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <orvik/core/Clock.h>
#include <orvik/core/Config.h>
#include <orvik/core/EventKeyboard.h>
#include <orvik/core/EventMouse.h>
#include <orvik/core/EventNetwork.h>
#include <orvik/core/EventOut.h>
#include <orvik/core/EventPath.h>
#include <orvik/core/EventStep.h>
#include <orvik/core/EventView.h>
#include <orvik/core/GameManager.h>
#include <orvik/core/LogManager.h>
#include <orvik/core/Manager.h>
#include <orvik/core/RunFolder.h>
#include <orvik/world/Object.h>

#include "Bind.h"
#include "Bindings.h"
#include "Errors.h"
#include "Events.h"
#include "Guard.h"
#include "Handles.h"

namespace py = pybind11;

namespace ovpy {

namespace {

// One list of keys, applied to whatever macro is passed as KEY. An entry must be spelled exactly
// as the enumerator of ov::KeyboardKey, or the build fails; a key of the engine that is not listed
// has no name in Python. The digits carry a NUM_ prefix because an identifier cannot start with a
// digit, in C++ or in Python.
#define OVPY_KEYS(KEY)                                                                                         \
  KEY(UNDEFINED_KEY) KEY(SPACE) KEY(ENTER) KEY(ESCAPE) KEY(TAB) KEY(LEFT) KEY(RIGHT) KEY(UP) KEY(DOWN)         \
  KEY(PAUSE) KEY(SUBTRACT) KEY(ADD) KEY(TILDE) KEY(PERIOD) KEY(COMMA) KEY(SLASH) KEY(EQUAL) KEY(BACKSLASH)     \
  KEY(MULTIPLY) KEY(QUOTE) KEY(SEMICOLON) KEY(LEFT_CONTROL) KEY(RIGHT_CONTROL) KEY(LEFT_SHIFT)                 \
  KEY(RIGHT_SHIFT) KEY(F1) KEY(F2) KEY(F3) KEY(F4) KEY(F5) KEY(F6) KEY(F7) KEY(F8) KEY(F9) KEY(F10) KEY(F11)  \
  KEY(F12) KEY(A) KEY(B) KEY(C) KEY(D) KEY(E) KEY(F) KEY(G) KEY(H) KEY(I) KEY(J) KEY(K) KEY(L) KEY(M) KEY(N)    \
  KEY(O) KEY(P) KEY(Q) KEY(R) KEY(S) KEY(T) KEY(U) KEY(V) KEY(W) KEY(X) KEY(Y) KEY(Z) KEY(NUM_1) KEY(NUM_2)    \
  KEY(NUM_3) KEY(NUM_4) KEY(NUM_5) KEY(NUM_6) KEY(NUM_7) KEY(NUM_8) KEY(NUM_9) KEY(NUM_0) KEY(BACKSPACE)

// Runs before the event classes are bound, because a default argument there is one of these enum
// values, and pybind11 converts a default to a Python object at the moment the method is defined.
void bindEnums(py::module_& m) {
  // pybind11 does not turn a plain int into one of these enums by itself, so set_key() given a
  // bare number raises TypeError; the script has to pass a KeyboardKey.
  py::enum_<ov::KeyboardKey> keys(m, "KeyboardKey", "A key of the keyboard, as keyboard events name it.");
// Makes the Python name and the C++ value from the same token, so they cannot drift apart:
// KEY(SPACE) becomes keys.value("SPACE", ov::KeyboardKey::SPACE); with its own semicolon, which is
// why the use below has none.
#define OVPY_KEY(name) keys.value(#name, ov::KeyboardKey::name);
  OVPY_KEYS(OVPY_KEY)
#undef OVPY_KEY
  py::enum_<ov::KeyboardAction>(m, "KeyboardAction", "What a keyboard event reports of its key.")
      .value("UNDEFINED_KEYBOARD_ACTION", ov::KeyboardAction::UNDEFINED_KEYBOARD_ACTION)
      .value("KEY_PRESSED", ov::KeyboardAction::KEY_PRESSED)
      .value("KEY_RELEASED", ov::KeyboardAction::KEY_RELEASED)
      .value("KEY_DOWN", ov::KeyboardAction::KEY_DOWN);
  // The undefined value is bound as well, since a mouse event made without arguments reports it
  // until set_mouse_action() is called.
  py::enum_<ov::MouseAction>(m, "MouseAction", "What a mouse event reports: a click, a press or a move.")
      .value("UNDEFINED_MOUSE_ACTION", ov::MouseAction::UNDEFINED_MOUSE_ACTION)
      .value("CLICKED", ov::MouseAction::CLICKED)
      .value("PRESSED", ov::MouseAction::PRESSED)
      .value("MOVED", ov::MouseAction::MOVED);
  py::enum_<ov::MouseButton>(m, "MouseButton", "A button of the mouse.")
      .value("UNDEFINED_MOUSE_BUTTON", ov::MouseButton::UNDEFINED_MOUSE_BUTTON)
      .value("LEFT", ov::MouseButton::LEFT)
      .value("RIGHT", ov::MouseButton::RIGHT)
      .value("MIDDLE", ov::MouseButton::MIDDLE);
  py::enum_<ov::NetworkEventLabel>(m, "NetworkEventLabel", "What a network event reports of its socket.")
      .value("UNDEFINED_NETWORK_LABEL", ov::NetworkEventLabel::UNDEFINED_NETWORK_LABEL)
      .value("ACCEPT", ov::NetworkEventLabel::ACCEPT)
      .value("CONNECT", ov::NetworkEventLabel::CONNECT)
      .value("CLOSE", ov::NetworkEventLabel::CLOSE)
      .value("DATA", ov::NetworkEventLabel::DATA);
  // The one enum here that also exports its values into the module, so a script may write
  // PATH_FOUND as well as SearchResult.PATH_FOUND. The values of the other enums are reached
  // through their class only.
  py::enum_<ov::SearchResult>(m, "SearchResult", "How a path search ended, or that it goes on.")
      .value("NO_PATH", ov::NO_PATH)
      .value("SEARCHING", ov::SEARCHING)
      .value("PATH_FOUND", ov::PATH_FOUND)
      .export_values();
  py::enum_<ov::LogLevel>(m, "LogLevel", "How much detail a levelled log line carries; written when at most the log level.")
      .value("MILESTONE", ov::LogLevel::MILESTONE)
      .value("SETTING", ov::LogLevel::SETTING)
      .value("DETAIL", ov::LogLevel::DETAIL)
      .value("DEBUG", ov::LogLevel::DEBUG)
      .value("TRACE", ov::LogLevel::TRACE)
      .value("ATTRIBUTE", ov::LogLevel::ATTRIBUTE)
      .value("PARSE", ov::LogLevel::PARSE)
      .value("PARSE_ITEM", ov::LogLevel::PARSE_ITEM)
      .value("PIXEL", ov::LogLevel::PIXEL);
}

// The constants are converted once, at import: assigning to one of these attributes in a script
// changes Python's name only, not what the engine sends. Event types are to be compared with ==,
// not with "is", because get_type() builds a new Python string each time it is called.
void bindEventTypes(py::module_& m) {
  m.attr("UNDEFINED_EVENT") = ov::UNDEFINED_EVENT;
  m.attr("STEP_EVENT") = ov::STEP_EVENT;
  m.attr("KEYBOARD_EVENT") = ov::KEYBOARD_EVENT;
  m.attr("MOUSE_EVENT") = ov::MOUSE_EVENT;
  m.attr("COLLISION_EVENT") = ov::COLLISION_EVENT;
  m.attr("OUT_EVENT") = ov::OUT_EVENT;
  m.attr("VIEW_EVENT") = ov::VIEW_EVENT;
  m.attr("NETWORK_EVENT") = ov::NETWORK_EVENT;
  m.attr("CUSTOM_NETWORK_EVENT") = ov::CUSTOM_NETWORK_EVENT;
  m.attr("KEYBOARD_NETWORK_EVENT") = ov::KEYBOARD_NETWORK_EVENT;
  m.attr("MOUSE_NETWORK_EVENT") = ov::MOUSE_NETWORK_EVENT;
  m.attr("PATH_EVENT") = ov::PATH_EVENT;
  m.attr("MAX_EVENTS") = ov::MAX_EVENTS;
}

// Event is bound first, since pybind11 refuses to define a class whose base it does not know yet.
// The constructors and accessors are bound without a Guard check, so a script can build and fill
// an event before start_up(); the started engine is asked for when the event is handed to
// on_event().
void bindEvents(py::module_& m) {
  // Has pybind11's default holder, so an event made in Python belongs to Python and is deleted
  // with its handle, unlike the managers below.
  py::class_<ov::Event> event(m, "Event", "An event, named by its type; subclass it for events of a game's own.");
  // A Python subclass that defines its own __init__ must call super().__init__(), or pybind11
  // raises TypeError for a C++ part that was never made. The repr casts the event's address back
  // to the Python instance that already wraps it, so the subclass's name shows: a class Hit whose
  // type is "hit" prints as <Hit 'hit'>.
  event.def(py::init<>(), "An event of the type \"ov-undefined\"; set_type() names it.")
      .def("get_type", &ov::Event::getType, "The event's type, such as STEP_EVENT.")
      .def("set_type", &ov::Event::setType, py::arg("type"), "Names the event's type.")
      .def("__repr__", [](const ov::Event& e) { return "<" + py::type::of(py::cast(&e)).attr("__name__").cast<std::string>() + " '" + e.getType() + "'>"; });
  Events::setEventClass(event);
  // Being registered as a subclass of Event, it inherits get_type() and set_type(), and is
  // accepted wherever a method takes an ov::Event pointer; the same holds for the classes that
  // follow.
  py::class_<ov::EventStep, ov::Event>(m, "EventStep", "The game loop's event of every frame, with the frame's number.")
      .def(py::init<int>(), py::arg("step_count") = 0, "A step event of the frame `step_count`.")
      .def("get_step_count", &ov::EventStep::getStepCount, "The number of the frame within run(), from 0.")
      .def("set_step_count", &ov::EventStep::setStepCount, py::arg("step_count"), "Sets the frame's number.");
  // Has only the empty constructor, so a script that wants to imitate a key press makes the event,
  // sets key and action one by one, and then hands it to a manager's on_event().
  py::class_<ov::EventKeyboard, ov::Event>(m, "EventKeyboard", "A key pressed, held or released.")
      .def(py::init<>(), "A keyboard event of no key and no action.")
      .def("get_key", &ov::EventKeyboard::getKey, "The key.")
      .def("set_key", &ov::EventKeyboard::setKey, py::arg("key"), "Sets the key.")
      .def("get_keyboard_action", &ov::EventKeyboard::getKeyboardAction, "Whether the key was pressed, held or released.")
      .def("set_keyboard_action", &ov::EventKeyboard::setKeyboardAction, py::arg("action"), "Sets the key's action.");
  py::class_<ov::EventMouse, ov::Event>(m, "EventMouse", "A click, press or move of the mouse, at a position in the world.")
      .def(py::init<>(), "A mouse event of no action and no button.")
      .def("get_mouse_action", &ov::EventMouse::getMouseAction, "Whether the mouse clicked, pressed or moved.")
      .def("set_mouse_action", &ov::EventMouse::setMouseAction, py::arg("action"), "Sets the mouse's action.")
      .def("get_mouse_button", &ov::EventMouse::getMouseButton, "The button clicked or pressed.")
      .def("set_mouse_button", &ov::EventMouse::setMouseButton, py::arg("button"), "Sets the button.")
      .def("get_mouse_position", &ov::EventMouse::getMousePosition, "Where the pointer is, in world cells.")
      .def("set_mouse_position", &ov::EventMouse::setMousePosition, py::arg("position"), "Sets the pointer's position, in world cells.");
  // Binds the bindings' own CollisionEvent under the engine-style name EventCollision. Its
  // ObjectHandle parameters keep the very Python objects that were passed, and their check refuses
  // anything that is not an engine object, None included, with a TypeError before the constructor
  // runs.
  py::class_<CollisionEvent, ov::Event>(m, "EventCollision", "Two objects that collided, and where.")
      .def(py::init<ObjectHandle, ObjectHandle, ov::Vector>(), py::arg("first"), py::arg("second"), py::arg("position"),
           "A collision of the objects `first` and `second` at `position`.")
      .def("get_object1", &CollisionEvent::getFirst, "The object that moved into the other.")
      .def("get_object2", &CollisionEvent::getSecond, "The object it moved into.")
      .def("get_position", &CollisionEvent::getPosition, "Where they collided.");
  // Binds no accessor of its own: the type of the event is the whole message.
  py::class_<ov::EventOut, ov::Event>(m, "EventOut", "An object that has left the world's boundary.")
      .def(py::init<>(), "An out event.");
  // Two constructors, chosen by the arguments: none at all, or all three. There are no defaults,
  // so EventView("score", 10) matches neither and raises TypeError. EventView("score", 10, True)
  // adds 10 to the views tagged "score", while False in the last place sets them to 10.
  py::class_<ov::EventView, ov::Event>(m, "EventView", "A value for the view objects of a tag: set, or added to theirs.")
      .def(py::init<>(), "A view event of no tag, value 0, added.")
      .def(py::init<std::string, int, bool>(), py::arg("tag"), py::arg("value"), py::arg("delta"),
           "A view event for the view objects tagged `tag`: `value` added when `delta`, else set.")
      .def("get_tag", &ov::EventView::getTag, "The view string of the view objects it is for.")
      .def("set_tag", &ov::EventView::setTag, py::arg("tag"), "Sets the view string of the view objects it is for.")
      .def("get_value", &ov::EventView::getValue, "The value set or added.")
      .def("set_value", &ov::EventView::setValue, py::arg("value"), "Sets the value set or added.")
      .def("get_delta", &ov::EventView::getDelta, "True when the value is added, False when it replaces theirs.")
      .def("set_delta", &ov::EventView::setDelta, py::arg("delta"), "Whether the value is added or replaces theirs.");
  // The default label is converted to Python right here, while the class is being defined; if
  // NetworkEventLabel were not bound by now, the import of the module would fail.
  py::class_<ov::EventNetwork, ov::Event>(m, "EventNetwork", "A socket accepted, connected, closed, or holding data.")
      .def(py::init<ov::NetworkEventLabel>(), py::arg("label") = ov::NetworkEventLabel::UNDEFINED_NETWORK_LABEL,
           "A network event of the kind `label`.")
      .def("get_label", &ov::EventNetwork::getLabel, "What happened to the socket.")
      .def("set_label", &ov::EventNetwork::setLabel, py::arg("label"), "Sets what happened to the socket.")
      .def("get_socket_index", &ov::EventNetwork::getSocketIndex, "The index of the socket.")
      .def("set_socket_index", &ov::EventNetwork::setSocketIndex, py::arg("sock_index"), "Sets the index of the socket.")
      .def("get_bytes", &ov::EventNetwork::getBytes, "How many bytes the socket holds.")
      .def("set_bytes", &ov::EventNetwork::setBytes, py::arg("bytes"), "Sets how many bytes the socket holds.");
  py::class_<ov::EventPath, ov::Event>(m, "EventPath", "The end of an object's path search: its result and path.")
      .def(py::init<>(), "A path event of no result.")
      .def("get_result", &ov::EventPath::getResult, "PATH_FOUND or NO_PATH.")
      .def("set_result", &ov::EventPath::setResult, py::arg("result"), "Sets the search's result.")
      .def("get_path", &ov::EventPath::getPath, "The path found.")
      .def("set_path", &ov::EventPath::setPath, py::arg("path"), "Sets the path found.");
}

/// An event handed in from Python, which must be a real one.
const ov::Event* eventArgument(const ov::Event* p_e, const char* what) {
  // pybind11 passes None as a null pointer for a pointer parameter, so without this check the null
  // would travel on to the handlers. The pointer is returned so that the check can stand inside
  // the call that uses it.
  if (!p_e)
    throw py::type_error(std::string(what) + ": the event must not be None");
  return p_e;
}

/// Writes a line of Python's text, which must be whole as a C string.
template <typename... Level>
int writeLog(ov::LogManager* self, const std::string& text, Level... level) {
  // Checked before the text, so a script that logs too early is told that the engine is not
  // started, whatever is wrong with its text.
  Guard::requireStarted("LogManager.write_log");
  // The write below reads the text only up to its first null character: "ab", a null and "cd"
  // would come out as "ab". The check therefore has to precede c_str().
  requireWhole(text, "LogManager.write_log", "text");
  // The fixed "%s" keeps percent signs in the text literal: "50%d" is written as it stands,
  // instead of being read as a conversion whose argument is missing. The pack `level` holds
  // nothing or one value, so this calls either writeLog("%s", ...) or writeLog(level, "%s", ...),
  // and the level keeps its type, int or LogLevel.
  return guarded(self, "LogManager.write_log", [&](ov::LogManager* p) { return p->writeLog(level..., "%s", text.c_str()); });
}

void bindManagers(py::module_& m) {
  // The engine owns its managers, so the holder's deleter does nothing: dropping the last Python
  // reference to a manager leaves the manager itself alone. This class is also the base passed to
  // managerClass() below, and so must be bound before the managers that inherit its methods.
  py::class_<ov::Manager, std::unique_ptr<ov::Manager, py::nodelete>> manager(
      m, "Manager", "Base of every engine service: a name, a started flag, and the objects interested in each event.");
  Bind<decltype(manager)>(manager, "Manager")
      .method("get_type", &ov::Manager::getType, "The manager's class name, such as \"WorldManager\".")
      .method("is_started", &ov::Manager::isStarted, "True between start-up and shut-down.")
      .method("is_valid", &ov::Manager::isValid, py::arg("event_type"),
              "Whether this manager accepts interest in, and sends, events of this type.");
  // Written as a lambda rather than a bound member pointer, because the object's handle has to be
  // tested before the engine sees the pointer, and the engine's return code has to become an
  // exception.
  manager.def(
      "register_interest",
      [](ov::Manager* self, ov::Object* p_o, std::string type) {
        // The handle is tested before the state of the engine. After shut_down() has deleted the
        // objects, a script that still uses one gets ReferenceError about that object, not
        // RuntimeError about the engine; None gives TypeError in either state.
        Handles::live(p_o, "Manager.register_interest");
        Guard::requireStarted("Manager.register_interest");
        return guarded(self, "Manager.register_interest", [&](ov::Manager* p) {
          // The engine reports a refusal by its return value only. check() makes an EngineError of
          // it, and the text includes the type, as in Manager.register_interest('hit'), so that a
          // misspelled type can be seen in the message.
          check(p->registerInterest(p_o, type), "Manager.register_interest('" + type + "')");
        });
      },
      py::arg("obj"), py::arg("event_type"),
      "Sends events of `event_type` to the object from now on; EngineError for a type the manager refuses.");
  manager.def(
      "unregister_interest",
      [](ov::Manager* self, ov::Object* p_o, std::string type) {
        // An object the world has deleted cannot be unregistered by hand: its emptied handle
        // raises here, before the engine is asked.
        Handles::live(p_o, "Manager.unregister_interest");
        Guard::requireStarted("Manager.unregister_interest");
        return guarded(self, "Manager.unregister_interest", [&](ov::Manager* p) {
          check(p->unregisterInterest(p_o, type), "Manager.unregister_interest('" + type + "')");
        });
      },
      py::arg("obj"), py::arg("event_type"),
      "Sends the object no more events of `event_type`; EngineError when it was not registered.");
  manager.def(
      "on_event",
      [](ov::Manager* self, const ov::Event* p_e) {
        // Runs before the test for None, which sits inside the lambda below: on a stopped engine
        // on_event(None) raises RuntimeError, and on a started one TypeError.
        Guard::requireStarted("Manager.on_event");
        return guarded(self, "Manager.on_event",
                       [&](ov::Manager* p) { return p->onEvent(eventArgument(p_e, "Manager.on_event")); });
      },
      py::arg("event"), "Hands the event to every active object interested in its type; how many handlers ran.");

  auto game = managerClass<ov::GameManager>(m, "GameManager", manager,
                                            "Starts and stops every manager and runs the game loop.");
  // start_up, shut_down and run are bound by hand, since each needs its own set of guards:
  // start_up cannot ask for a started engine, and all three are refused in code that the engine
  // itself set off.
  game.def(
      "start_up",
      [](ov::GameManager* self) {
        Guard::checkThread("GameManager.start_up");
        Guard::refuseInHandler("GameManager.start_up");
        // Claimed before startUp(), because from the moment the engine counts as started
        // checkThread() compares with this thread, and would refuse the very thread that is
        // starting it. A running engine cannot change hands here, as the checks above have refused
        // other threads by then. Once it is stopped, a second thread may start it and becomes its
        // thread.
        Guard::claimThread();
        check(self->startUp(), "GameManager.start_up");
      },
      "Reads the configuration and starts every manager: the log, the window, the world...");
  game.def(
      "shut_down",
      [](ov::GameManager*) {
        Guard::checkThread("GameManager.shut_down");
        Guard::refuseInHandler("GameManager.shut_down");
        // Does not ask for a started engine, so calling shut_down() on a stopped one passes the
        // guards.
        shutDownEngine();
        // Deleting objects can run Python code, such as a __del__, whose exception waits in the
        // trap. It is raised last, since throwing earlier would leave the shut-down half done.
        Guard::raisePending();
      },
      "Deletes every object and stops every manager.");
  game.def(
      "run",
      [](ov::GameManager* self) {
        Guard::requireStarted("GameManager.run");
        // A handler that called run() would start a second loop inside the frame being run, so it
        // is refused before the engine is entered.
        Guard::refuseInHandler("GameManager.run");
        self->run();
        // An exception from a handler does not unwind the engine's loop; the trap keeps it until
        // run() has returned, and here it reaches the script. A KeyboardInterrupt noticed during
        // the frame's sleep takes the same way.
        Guard::raisePending();
      },
      "Runs frames until game over is set; it clears game over as it starts, so a set_game_over() before run() is lost.");
  Bind<decltype(game)>(game, "GameManager")
      .method("set_game_over", &ov::GameManager::setGameOver, py::arg("game_over") = true,
              "Ends run() after this frame; called before run() it is lost, since run() clears game over as it starts.")
      .method("get_game_over", &ov::GameManager::getGameOver, "Whether run() ends after this frame.")
      .method("get_frame_time", &ov::GameManager::getFrameTime, "The target duration of one frame, in milliseconds.")
      .method("get_step_count", &ov::GameManager::getStepCount, "The number of the current frame within run(), from 0.")
      .method("get_run_count", &ov::GameManager::getRunCount, "How many times run() has been entered since start-up.");
  // Needs the reference policy: for a returned lvalue reference pybind11 makes a copy by default,
  // and numbers drawn from a copy would not advance the engine's generator, which would break the
  // match with a replayed run.
  game.def("get_rng", &ov::GameManager::getRng, py::return_value_policy::reference,
           "The engine's own generator, seeded at start-up as rand() is, and as the input record says when replaying.");

  auto log = managerClass<ov::LogManager>(m, "LogManager", manager,
                                          "Writes the engine's and the game's lines to the log file, with the time and step.");
  // Three overloads share one name and one helper: text alone, an int level or a LogLevel before
  // it. Python's text arrives already formatted, so no format arguments are taken.
  log.def(
         "write_log",
         [](ov::LogManager* self, const std::string& text) { return writeLog(self, text); },
         py::arg("text"), "Writes one line; the characters written, -1 when the write failed.")
      .def(
          "write_log",
          [](ov::LogManager* self, int level, const std::string& text) { return writeLog(self, text, level); },
          py::arg("level"), py::arg("text"), "Writes one line when `level` is at most the log level; 0 when dropped.")
      .def(
          "write_log",
          [](ov::LogManager* self, ov::LogLevel level, const std::string& text) { return writeLog(self, text, level); },
          py::arg("level"), py::arg("text"), "Writes one line when `level` is at most the log level; 0 when dropped.");
  // The level set here is the highest still written: after set_log_level(2), write_log(2, "a") is
  // written, while write_log(3, "b") is dropped and returns 0.
  Bind<decltype(log)>(log, "LogManager")
      .method("set_flush", &ov::LogManager::setFlush, py::arg("do_flush") = true,
              "Flushes the file after every line, so that none is lost if the program dies.")
      .method("set_log_level", &ov::LogManager::setLogLevel, py::arg("log_level"),
              "Drops the lines written with a level above this one; 0 unless changed.");
}

void bindConfig(py::module_& m) {
  // Config is not a Manager, so it gets its own get_instance() instead of going through
  // managerClass(). Like the managers it belongs to the engine, hence the holder that never
  // deletes.
  py::class_<ov::Config, std::unique_ptr<ov::Config, py::nodelete>> config(
      m, "Config", "The engine's settings: defaults, overridden by the configuration file's \"key:value,\" items.");
  // The reference policy makes Python work on the engine's own settings. With a copy,
  // load_config() would change only the copy, and start_up() would not see it.
  config.def_static("get_instance", &ov::Config::getInstance, py::return_value_policy::reference,
                    "The one configuration, holding the defaults until loaded.");
  // These can be used before start_up(), when the settings still hold their defaults or what
  // load_config() was given. The text has the form of the file's items, such as "frame_time:20,".
  Bind<decltype(config)>(config, "Config")
      .method("load_config", &ov::Config::loadConfig, py::arg("config_text"),
              "Applies every known key of `config_text`, or of the file when it is empty.")
      .method("read_config", &ov::Config::readConfig, "The file's non-comment lines joined into one text; \"\" when unreadable.")
      .method("get_config_text", &ov::Config::getConfigText, "The text last given to, or read by, load_config().")
      .method("get_frame_time", &ov::Config::getFrameTime, "\"frame_time\": the duration of one frame, in milliseconds.")
      .method("get_font_scale", &ov::Config::getFontScale, "\"font_scale\": the glyphs' size as a multiple of the smaller side of a cell.")
      .method("get_window_horizontal_pixels", &ov::Config::getWindowHorizontalPixels, "The window's width in pixels.")
      .method("get_window_vertical_pixels", &ov::Config::getWindowVerticalPixels, "The window's height in pixels.")
      .method("get_window_horizontal_chars", &ov::Config::getWindowHorizontalChars, "The window's width in cells.")
      .method("get_window_vertical_chars", &ov::Config::getWindowVerticalChars, "The window's height in cells.")
      .method("get_window_background_color", &ov::Config::getWindowBackgroundColor, "The window's background, a Color value.")
      .method("get_window_style", &ov::Config::getWindowStyle, "The window's style, SFML's style flags.")
      .method("get_whole_scaling", &ov::Config::getWholeScaling, "True when a larger window scales its picture by whole numbers only.")
      .method("get_window_title", &ov::Config::getWindowTitle, "The window's title.")
      .method("get_show_mouse", &ov::Config::getShowMouse, "Whether the pointer shows over the window.")
      .method("get_headless", &ov::Config::getHeadless, "True when the engine runs without a window.")
      .method("get_font_file", &ov::Config::getFontFile, "The font's file.")
      .method("get_log_file", &ov::Config::getLogFile, "The log's file, unless ORVIK_LOG names another.")
      .method("get_random_seed", &ov::Config::getRandomSeed, "The seed of the random numbers, 0 for the time.")
      .method("get_networking", &ov::Config::getNetworking, "Whether the network manager starts.")
      .method("get_reload_sprites", &ov::Config::getReloadSprites, "Whether sprite files changed on disk are reloaded.");
  // Kept apart from the chain above because it alone is given Needs::START: it writes to the log,
  // and the log is one of the managers that start_up() starts.
  Bind<decltype(config)>(config, "Config", Needs::START)
      .method("print_config", &ov::Config::printConfig, "Writes the settings to the log at level 1.");

  // Owned by Python and bound without a guard. Both readings count from the last restart: if
  // split() is called after 300 microseconds it gives 300, delta() at 500 gives 500 and restarts,
  // and split() at 600 then gives 100.
  py::class_<ov::Clock>(m, "Clock", "A microsecond stopwatch on the engine's clock.")
      .def(py::init<>(), "A stopwatch started now.")
      .def("delta", &ov::Clock::delta, "Microseconds since the last delta() or since it was made; restarts it.")
      .def("split", &ov::Clock::split, "Microseconds since the last delta() or since it was made; changes nothing.");

  // No constructor is bound, so a RunFolder comes from enter() and calling the class raises
  // TypeError. enter() has to come before start_up(), which reads the configuration from that
  // folder, while report() writes to the log and so belongs after it.
  py::class_<ov::RunFolder>(m, "RunFolder", "The folder a game reads its configuration, font, sprites and sounds from.")
      .def_static("enter", &ov::RunFolder::enter, py::arg("name"), py::arg("marker") = "ov-config.txt",
                  "Enters the run folder of the game `name`: the working directory when it holds `marker`, else the build's or install's.")
      .def("report", &ov::RunFolder::report, "Logs where the files come from when not from the working directory.")
      .def("get_folder", &ov::RunFolder::getFolder, "The folder the files are read from, absolute.")
      .def("has_moved", &ov::RunFolder::hasMoved, "True when the program moved out of the working directory it started in.");
}

}  // namespace

// The order matters in part: enums precede the events that use one as a default value, and within
// each step a base class precedes its subclasses. A new default argument of a bound type must
// likewise come after the binding of that type.
void bindCore(py::module_& m) {
  bindEnums(m);
  bindEventTypes(m);
  bindEvents(m);
  bindManagers(m);
  bindConfig(m);
}

}  // namespace ovpy
