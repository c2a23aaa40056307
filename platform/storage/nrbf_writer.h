#pragma once
// Writes a binary object-graph stream record by record ([MS-NRBF],
// little-endian). It knows the record layouts, not what the records mean:
// the save file decides the order and the ids.
#include <cstdint>
#include <string_view>
#include <vector>

namespace platform {

class NrbfWriter {
 public:
  // Record type tags of the format.
  enum Record : std::uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
  };
  enum BinaryType : std::uint8_t { Primitive = 0, String = 1, Object = 2, SystemClass = 3, Class = 4, ObjectArray = 5, StringArray = 6, PrimitiveArray = 7 };
  enum PrimitiveType : std::uint8_t {
    Boolean = 1, Byte = 2, Char = 3, Decimal = 5, Double = 6, Int16 = 7, Int32 = 8, Int64 = 9, SByte = 10,
    Single = 11, TimeSpan = 12, DateTime = 13, UInt16 = 14, UInt32 = 15, UInt64 = 16, Null = 17, PrimitiveString = 18,
  };
  enum BinaryArrayType : std::uint8_t { SingleArray = 0, Jagged = 1, Rectangular = 2, SingleOffset = 3, JaggedOffset = 4, RectangularOffset = 5 };

  // One member of a class record's type information.
  struct MemberType {
    std::string_view name;
    BinaryType type = Primitive;
    PrimitiveType primitive = Int32;  ///< Primitive, PrimitiveArray
    std::string_view className;       ///< SystemClass, Class
    std::int32_t libraryId = 0;       ///< Class
  };

  explicit NrbfWriter(std::vector<std::uint8_t>& out) : out_(out) {}

  // Records.
  void Header(std::int32_t rootId);
  void Library(std::int32_t libraryId, std::string_view name);
  // ClassWithMembersAndTypes (libraryId > 0) or SystemClassWithMembersAndTypes (libraryId 0);
  // the member values follow.
  void ClassWithTypes(std::int32_t objectId, std::string_view className, const MemberType* members, int count,
                      std::int32_t libraryId);
  void ClassRef(std::int32_t objectId, std::int32_t metadataId);  ///< ClassWithId; the values follow
  void Reference(std::int32_t idRef);
  // A one-dimensional array of class instances; `length` element records follow.
  void ClassArray(std::int32_t objectId, std::int32_t length, std::string_view elementClass, std::int32_t libraryId);
  void End();

  // Values and building blocks.
  void WriteBool(bool v) { WriteByte(v ? 1 : 0); }
  void WriteByte(std::uint8_t v) { out_.push_back(v); }
  void WriteInt32(std::int32_t v);
  void WriteFloat(float v);
  void WriteString(std::string_view s);  ///< length-prefixed (7 bits per byte) UTF-8

 private:
  void ClassInfo(std::int32_t objectId, std::string_view className, const MemberType* members, int count);
  std::vector<std::uint8_t>& out_;
};

}  // namespace platform
