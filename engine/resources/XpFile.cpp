/*
 * Converts between gzip data and layers of cells, and flattens the layers into one Frame. When
 * reading, Inflater hands out a few bytes at a time, and each size is checked before the cells it
 * promises are read. Faults of the gzip stream collect in Inflater's `fault`, those of the picture
 * in `error`, and read lets the former win. A failed read leaves no layers, so merge works on
 * layers of equal size whose cells are complete. Writing goes the other way: all numbers are laid
 * out in one string, which gzip compresses at once.
 */
#include <orvik/resources/XpFile.h>

#include <cstdio>

#include <zlib.h>

#include <orvik/resources/CodePage437.h>

namespace ov {

namespace {

// For zlib, 15 is the largest window and the added 16 selects the gzip wrapper instead of the zlib
// one.
const int GZIP_WINDOW_BITS = 15 + 16;
// Four bytes of glyph, three of foreground and three of background.
const std::size_t CELL_BYTES = 10;

std::string format(const char* pattern, long a, long b = 0, long c = 0, long d = 0, long e = 0) {
  // Longer text is cut to 199 characters. Patterns must use %ld for every number, since all
  // arguments arrive as long.
  char text[200];
  std::snprintf(text, sizeof text, pattern, a, b, c, d, e);
  return text;
}

/// Takes bytes out of a gzip stream as they are asked for, so that nothing is inflated beyond
/// what the sizes read so far promise.
class Inflater {
 public:
  // Keeps a pointer into `data` and makes no copy, so the string must outlive the inflater and
  // stay unchanged.
  explicit Inflater(const std::string& data) {
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    started = inflateInit2(&stream, GZIP_WINDOW_BITS) == Z_OK;
  }
  ~Inflater() {
    if (started)
      inflateEnd(&stream);
  }
  // A copy would share zlib's inner state, and both destructors would then end the same stream.
  Inflater(const Inflater&) = delete;
  Inflater& operator=(const Inflater&) = delete;

  /// Fills `count` bytes; false when the data ends first or is no gzip data (see `fault`).
  bool take(unsigned char* bytes, std::size_t count) {
    stream.next_out = bytes;
    stream.avail_out = static_cast<uInt>(count);
    while (stream.avail_out > 0 && !ended && fault.empty()) {
      int result = started ? inflate(&stream, Z_NO_FLUSH) : Z_STREAM_ERROR;
      // The stream's proper end is no fault here: when it comes before `count` bytes are out, take
      // returns false with `fault` empty, and the caller words its own error.
      if (result == Z_STREAM_END)
        ended = true;
      else if (result == Z_BUF_ERROR || (result == Z_OK && stream.avail_in == 0 && stream.avail_out > 0))
        fault = "the gzip data ends early";
      else if (result != Z_OK)
        fault = std::string("bad gzip data (") + (stream.msg ? stream.msg : "not gzip") + ")";
    }
    return stream.avail_out == 0;
  }

  bool takeInt(int32_t& value) {
    unsigned char bytes[4];
    if (!take(bytes, 4))
      return false;
    // Each byte is widened to unsigned before the shift, because a top byte of 128 or more would
    // not fit a signed int. The bytes 2C 01 00 00 give 300 and four FF bytes give -1, whatever the
    // machine's own byte order.
    value =
        static_cast<int32_t>(static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
                             static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24);
    return true;
  }

  /// Whether the data holds nothing more, after the gzip stream's end or before it.
  bool atEnd() {
    unsigned char extra;
    // Asking for one byte more also makes zlib go through the gzip trailer, which may still be
    // unread when the last cell is out. A trailer that is cut off or wrong sets `fault`; input
    // left behind the stream's end makes the result false without one.
    return !take(&extra, 1) && fault.empty() && stream.avail_in == 0;
  }

  std::string fault;

 private:
  z_stream stream{};
  bool started = false;
  bool ended = false;
};

void putInt(std::string& bytes, int32_t value) {
  auto bits = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; i++)
    bytes += static_cast<char>((bits >> (8 * i)) & 0xFF);
}

void putRgb(std::string& bytes, Rgb colour) {
  bytes += static_cast<char>(colour.r);
  bytes += static_cast<char>(colour.g);
  bytes += static_cast<char>(colour.b);
}

bool readLayer(Inflater& inflater, int number, XpFile::Layer& layer, std::string& error) {
  int32_t width = 0;
  int32_t height = 0;
  if (!inflater.takeInt(width) || !inflater.takeInt(height)) {
    error = format("the data ends before the size of layer %ld", number);
    return false;
  }
  // The sides are bounded before they are multiplied, so the product is at most 4,000,000 and fits
  // even a 32-bit long. 1000 x 1000 passes, while 2000 x 501 is 1,002,000 cells and is refused.
  if (width < 1 || height < 1 || width > XpFile::MAX_SIDE || height > XpFile::MAX_SIDE ||
      static_cast<long>(width) * height > XpFile::MAX_CELLS) {
    error = format("layer %ld is %ld x %ld cells; each side must be 1 to %ld, and a layer at most %ld cells",
                   number, width, height, XpFile::MAX_SIDE, XpFile::MAX_CELLS);
    return false;
  }
  layer.width = width;
  layer.height = height;
  long count = static_cast<long>(width) * height;
  for (long i = 0; i < count; i++) {
    unsigned char bytes[CELL_BYTES];
    if (!inflater.take(bytes, CELL_BYTES)) {
      error = format("the data ends in layer %ld, after %ld of its %ld cells", number, i, count);
      return false;
    }
    XpFile::Cell cell;
    cell.glyph = static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
                 static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
    cell.foreground = Rgb(bytes[4], bytes[5], bytes[6]);
    cell.background = Rgb(bytes[7], bytes[8], bytes[9]);
    // Cells are added as their bytes arrive, so a large size with little data behind it takes up
    // little memory.
    layer.cells.push_back(cell);
  }
  return true;
}

}  // namespace

// `error` must be empty on entry, because the steps below go on only while it is.
bool XpFile::read(const std::string& gzip_data, std::string& error) {
  layers.clear();
  Inflater inflater(gzip_data);
  int32_t layer_count = 0;
  bool read_all = inflater.takeInt(version) && inflater.takeInt(layer_count);
  if (!read_all)
    error = "the data ends before the layer count";
  else if (layer_count < 1 || layer_count > MAX_LAYERS)
    error = format("%ld layers; REXPaint keeps 1 to %ld", layer_count, MAX_LAYERS);
  for (int i = 0; error.empty() && i < layer_count; i++) {
    Layer layer;
    if (!readLayer(inflater, i + 1, layer, error))
      break;
    if (i > 0 && (layer.width != layers[0].width || layer.height != layers[0].height))
      error = format("layer %ld is %ld x %ld cells, layer 1 %ld x %ld", i + 1, layer.width, layer.height,
                     layers[0].width, layers[0].height);
    layers.push_back(std::move(layer));
  }
  // The order of the tests matters: atEnd can itself set `fault`, which is then the better
  // explanation.
  if (error.empty() && !inflater.atEnd() && inflater.fault.empty())
    error = "the data goes on after the last layer";
  // Replaces a message such as "the data ends in layer 2" by its cause in the gzip stream.
  // SpriteWatcher recognises a half-written picture by this text.
  if (!inflater.fault.empty())
    error = inflater.fault;
  if (!error.empty())
    layers.clear();
  return error.empty();
}

std::string XpFile::write() const {
  std::string bytes;
  putInt(bytes, version);
  putInt(bytes, static_cast<int32_t>(layers.size()));
  for (const Layer& layer : layers) {
    putInt(bytes, layer.width);
    putInt(bytes, layer.height);
    for (const Cell& cell : layer.cells) {
      putInt(bytes, static_cast<int32_t>(cell.glyph));
      putRgb(bytes, cell.foreground);
      putRgb(bytes, cell.background);
    }
  }
  return gzip(bytes);
}

std::string XpFile::gzip(const std::string& bytes) {
  z_stream stream{};
  if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, GZIP_WINDOW_BITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    return "";
  // deflateBound gives room for the worst case, so the single deflate call with Z_FINISH can
  // complete; the string is then cut to the bytes really written.
  std::string compressed(deflateBound(&stream, static_cast<uLong>(bytes.size())), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  stream.avail_in = static_cast<uInt>(bytes.size());
  stream.next_out = reinterpret_cast<Bytef*>(compressed.data());
  stream.avail_out = static_cast<uInt>(compressed.size());
  deflate(&stream, Z_FINISH);
  compressed.resize(stream.total_out);
  deflateEnd(&stream);
  return compressed;
}

bool XpFile::merge(Frame& frame, std::string& error) const {
  if (layers.empty())
    return false;
  const int width = layers[0].width;
  const int height = layers[0].height;
  std::u32string cells(static_cast<std::size_t>(width) * height, U' ');
  std::vector<CellStyle> styles(cells.size());
  for (int y = 0; y < height; y++) {
    for (int x = 0; x < width; x++) {
      std::size_t at = static_cast<std::size_t>(y) * width + x;
      // Stays so when no layer has a visible cell here; the character is then the space filled in
      // above.
      styles[at].transparent = true;
      for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
        // Layers run column by column and the frame row by row. In a picture 3 wide and 2 high,
        // column 1 of row 0 is cell 1 * 2 + 0 = 2 of the layer but cell 0 * 3 + 1 = 1 of the
        // frame.
        const Cell& cell = layer->cells[static_cast<std::size_t>(x) * height + y];
        if (cell.background == TRANSPARENT)
          continue;
        char32_t code_point = codePage437ToUnicode(cell.glyph);
        // Only the topmost visible cell gets this far, so a bad glyph that is transparent or
        // covered does not fail the merge.
        if (code_point == 0) {
          // The distance to rend is the layer's number counted from 1 at the bottom, the same
          // numbering that read uses.
          error = format("glyph %ld of layer %ld at column %ld, row %ld is not in code page 437", cell.glyph,
                         static_cast<long>(layers.rend() - layer), x + 1, y + 1);
          return false;
        }
        cells[at] = code_point;
        styles[at] = CellStyle{cell.foreground, cell.background, false};
        break;
      }
    }
  }
  frame = Frame(width, height, std::move(cells), std::move(styles));
  return true;
}

}  // namespace ov
