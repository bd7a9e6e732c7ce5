# The registration, the fourth and last block of the script: compdef in
# zsh (running compinit where none has), complete -F in bash.

# shellcheck disable=SC2154,SC2206 # zsh's own arrays
if [ -n "${ZSH_VERSION:-}" ]; then
  _register_TABTREE_BASE_zsh() {
    # Sourced under `emulate sh -c` (or ksh), this function runs in that
    # emulation, and so would whatever it autoloads: compinit, and through
    # it every completion function, which zsh before 5.9 cannot parse so.
    # Told by options that only those emulations set together.
    local sticky=0
    [[ -o shglob && -o ksharrays ]] && sticky=1
    emulate -L zsh
    if [[ ${1-} == --sourced ]]; then
      if [[ -o interactive ]]; then
        # A compinit of the user's may follow in the same start-up file,
        # or after the first prompt (as deferred plugin managers run it):
        # it would drop the registration, which each prompt makes again
        # where it is gone.
        precmd_functions=(${precmd_functions:#_register_TABTREE_BASE_zsh} _register_TABTREE_BASE_zsh)
        (( ${+functions[compdef]} )) || return 0
      fi
    elif [[ ${_comps[TABTREE_BASE]-} == _complete_TABTREE_BASE_zsh ]]; then
      return 0
    elif [[ -n ${_comps[TABTREE_BASE]-} &&
      ${functions[${_comps[TABTREE_BASE]}]-} != *"autoload -X"* ]]; then
      # A completion of the command's that has run or been defined since:
      # the user's own later compdef, which wins as a later complete does
      # in bash. (compinit registers a command's file from fpath as a
      # function not loaded yet.)
      return 0
    fi
    if (( ! ${+functions[compdef]} )); then
      # compinit run again would drop every compdef made before it; none
      # has run: ours, if zsh has one to run.
      local dir
      for dir in "${fpath[@]}"; do
        if [[ -f $dir/compinit || -f $dir.zwc ]]; then
          if ((sticky)) && [[ -o interactive ]] && zmodload zsh/sched 2>/dev/null; then
            # Run as if typed at the prompt (right after this hook), in
            # no emulation; then the registration.
            sched +0 'autoload -Uz compinit && compinit && _register_TABTREE_BASE_zsh'
            return 0
          fi
          autoload -Uz compinit
          compinit
          break
        fi
      done
      (( ${+functions[compdef]} )) || return 0
    fi
    compdef _complete_TABTREE_BASE_zsh TABTREE_BASE
  }
  _register_TABTREE_BASE_zsh --sourced
elif [ -n "${BASH_VERSION:-}" ]; then
  # Where the tree offers nothing, bash's own file name completion.
  complete -o default -F _complete_TABTREE_BASE_bash -- TABTREE_BASE
fi
