/*
 * Appends the records of a binary object graph to the byte vector given at construction. Each
 * record method writes its tag byte, then its fields through the small Write helpers. No order or
 * id is checked, so the caller keeps the stream well formed: Header first, member values straight
 * after their class record, End last.
 */
#include "platform/storage/nrbf_writer.h"

#include <cstring>

namespace platform {

void NrbfWriter::WriteInt32(std::int32_t v) {
  auto u = static_cast<std::uint32_t>(v);
  for (int i = 0; i < 4; ++i) out_.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
}

void NrbfWriter::WriteFloat(float v) {
  std::uint32_t u;
  std::memcpy(&u, &v, sizeof u);
  WriteInt32(static_cast<std::int32_t>(u));
}

// The length counts bytes, seven bits at a time from the low end, with the high bit set while more
// follow: 300 gives AC 02. An empty string still writes one zero byte.
void NrbfWriter::WriteString(std::string_view s) {
  auto n = static_cast<std::uint32_t>(s.size());
  do {
    std::uint8_t b = n & 0x7F;
    n >>= 7;
    if (n) b |= 0x80;
    out_.push_back(b);
  } while (n);
  out_.insert(out_.end(), s.begin(), s.end());
}

void NrbfWriter::Header(std::int32_t rootId) {
  WriteByte(SerializedStreamHeader);
  WriteInt32(rootId);
  WriteInt32(-1);  // header id
  WriteInt32(1);   // major version
  WriteInt32(0);   // minor version
}

void NrbfWriter::Library(std::int32_t libraryId, std::string_view name) {
  WriteByte(BinaryLibrary);
  WriteInt32(libraryId);
  WriteString(name);
}

void NrbfWriter::ClassInfo(std::int32_t objectId, std::string_view className, const MemberType* members, int count) {
  WriteInt32(objectId);
  WriteString(className);
  WriteInt32(count);
  // The format groups the names, then the types, then the extra information, so members cannot be
  // written in a single pass.
  for (int i = 0; i < count; ++i) WriteString(members[i].name);
  for (int i = 0; i < count; ++i) WriteByte(members[i].type);
  for (int i = 0; i < count; ++i) {
    const MemberType& m = members[i];
    switch (m.type) {
      case Primitive:
      case PrimitiveArray: WriteByte(m.primitive); break;
      case SystemClass: WriteString(m.className); break;
      case Class:
        WriteString(m.className);
        WriteInt32(m.libraryId);
        break;
      default: break;  // String, Object and the untyped arrays carry no extra information
    }
  }
}

void NrbfWriter::ClassWithTypes(std::int32_t objectId, std::string_view className, const MemberType* members,
                                int count, std::int32_t libraryId) {
  WriteByte(libraryId > 0 ? ClassWithMembersAndTypes : SystemClassWithMembersAndTypes);
  ClassInfo(objectId, className, members, count);
  // The tag chosen above tells a reader whether this last id is present.
  if (libraryId > 0) WriteInt32(libraryId);
}

// Reuses the names and types of the class record metadataId, so the values must follow in that
// record's member order.
void NrbfWriter::ClassRef(std::int32_t objectId, std::int32_t metadataId) {
  WriteByte(ClassWithId);
  WriteInt32(objectId);
  WriteInt32(metadataId);
}

void NrbfWriter::Reference(std::int32_t idRef) {
  WriteByte(MemberReference);
  WriteInt32(idRef);
}

void NrbfWriter::ClassArray(std::int32_t objectId, std::int32_t length, std::string_view elementClass,
                            std::int32_t libraryId) {
  WriteByte(BinaryArray);
  WriteInt32(objectId);
  WriteByte(SingleArray);
  WriteInt32(1);  // rank
  WriteInt32(length);
  WriteByte(Class);
  WriteString(elementClass);
  WriteInt32(libraryId);
}

void NrbfWriter::End() { WriteByte(MessageEnd); }

}  // namespace platform
