/*
 * Checks a document in full, then writes the template's parts with the base name and entry lines
 * put in. Both passes call Recurse with one WalkSpace: the first, without a sink, finds errors and
 * grows the space that the second writes through. The sink takes its buffer in between.
 */
#include "script/completion.h"

#include <new>
#include <string>

#include "script/base.h"
#include "script/entries.h"
#include "script/quote.h"

namespace {

std::optional<Error> FillOrThrow(const Template& completion, const Document& doc, Sink& out) {
  // The command tree: a top-level object, or null for one without keys.
  Kind top = KindOf(doc.root());
  if (top != Kind::Object && top != Kind::Null) {
    return Error{"byte " + std::to_string(doc.root_offset()) + ": the top-level value is " +
                 KindName(top) + ", not an object"};
  }
  const Value* name = doc.Find(doc.root(), NodeKeyText(kName));
  if (name == nullptr) return Error{"the top-level Name is missing"};
  if (KindOf(*name) != Kind::Text) {
    return Error{std::string("the top-level Name must be text, not ") + KindName(KindOf(*name))};
  }
  // A Name of "/opt/tool/" gives "tool"; "/" gives "/", which the next check refuses.
  std::string base = Base(doc.Text(*name));
  if (!IsAcceptedBase(base)) {
    std::string shown;
    AppendQuoted(base, shown);
    return Error{"the base name \"" + shown + "\" cannot serve as a shell command name"};
  }
  WalkSpace space;
  if (auto err = Recurse(doc, doc.root(), base, space, nullptr)) return err;
  // May throw for lack of memory, so it stands before the first Write.
  out.Reserve();
  for (const Template::Part& part : completion.parts) {
    switch (part.piece) {
      case Template::Piece::Text: out.Write(part.text); break;
      case Template::Piece::Base: out.Write(base); break;
      case Template::Piece::Entries:
        // The same walk passed the check above: it cannot fail here.
        (void)Recurse(doc, doc.root(), base, space, &out);
        break;
    }
  }
  out.Flush();
  return std::nullopt;
}

}  // namespace

std::optional<Error> Fill(const Template& completion, const Document& doc, Sink& out) {
  try {
    // Strings, the walk's stack and Reserve allocate in here; running out becomes an ordinary
    // Error.
    return FillOrThrow(completion, doc, out);
  } catch (const std::bad_alloc&) {
    return Error{"out of memory"};
  }
}
