# The entry lines of a document, as a jq program a user might write: the
# alternative the generation benchmark compares against. It quotes the ASCII
# cases only; the benchmark's documents hold no other characters to escape.
def quoted:
  gsub("\\\\"; "\\\\") | gsub("\""; "\\\"") | gsub("\\$"; "\\$") | gsub("`"; "\\`")
  | gsub("\t"; "\\t") | gsub("\n"; "\\n");
def text: if . == null then "" elif type == "string" then . else tojson end;
def list: if type == "object" then to_entries | sort_by(.key) | map(.value) else . // [] end;
def entries($parent):
  (if .IsFlag then "--" + (.Name | text) else .Name end) as $word
  | ($parent + "/" + $word) as $path
  | "    \"" + (($path + ": " + (.Description | text)) | quoted) + "\"",
    (.Args | list | .[] | entries($path)),
    (.Commands | list | .[] | entries($path));
(.Name | sub("/+$"; "") | split("/") | last) as $base
| (.Commands | list | .[] | entries($base)), (.Args | list | .[] | entries($base))
